/*
 * Ties the preset menu and the save dialog to the processor. A menu id is either an action, an
 * offset into userPresetNames or an offset into the factory programs, so the menu and that list
 * have to be refreshed together. The selection shown is derived from the processor, while choosing
 * or stepping to an entry goes through the box. Saving runs from the dialog, through a replace
 * question if the name is taken, to writeUserPreset; these steps are asynchronous, so their
 * callbacks hold a SafePointer in case the view is gone by then.
 */
#include "editor/view/QuorvelView.h"

#include "editor/lookandfeel/MessageBoxes.h"
#include "editor/panels/ExternalLauncher.h"
#include "editor/widgets/PresetList.h"
#include "engine/QuorvelProcessor.h"
#include "engine/presets/PresetFolder.h"

#include <vector>

// The names are stored first because the ids put in the menu are later turned back into indexes of
// this list; a newer list under an older menu would load the wrong preset.
void QuorvelView::rebuildPresetList()
{
    userPresetNames = processor.getUserPresetNames();
    PresetList::fillItems (presetBox, processor, userPresetNames);
    PresetList::showSelection (presetBox, selectedPresetId());
}

// Works from the processor's state rather than from the box, so the timer can compare the two and
// notice a preset that was changed elsewhere.
int QuorvelView::selectedPresetId()
{
    return PresetList::selectedPresetId (processor, processor.getUserPresetName(), userPresetNames);
}

void QuorvelView::syncPresetSelection()
{
    PresetList::showSelection (presetBox, selectedPresetId());
}

// The order of the tests matters: a user id would also pass the factory test, so the user range is
// tried first. The offset is the index, so firstUser + 2 loads the third name in userPresetNames.
void QuorvelView::presetBoxChanged()
{
    const auto id = presetBox.getSelectedId();

    if (id == PresetItemIds::savePreset)
    {
        // The action row is the selected one at this point; the box goes back to the real preset
        // before the dialog opens.
        syncPresetSelection();
        showSavePresetDialog();
    }
    else if (id == PresetItemIds::showFolder)
    {
        syncPresetSelection();
        const auto folder = processor.getPresetFolder();
        // The result is not needed here: if creating the folder fails, the isDirectory test below
        // catches it.
        folder.createDirectory();

        // Only the folder itself is opened; a file in its place, or no program to open it,
        // is reported.
        if (! folder.isDirectory() || ! ExternalLauncher::openFile (folder))
            showFolderFailedMessage (folder);
    }
    else if (id >= PresetItemIds::firstUser)
    {
        // A file that vanished or cannot be read drops out of the rebuilt menu.
        if (! processor.loadUserPreset (userPresetNames[id - PresetItemIds::firstUser]))
            rebuildPresetList();
    }
    else if (id >= PresetItemIds::firstFactory)
    {
        processor.setCurrentProgram (id - PresetItemIds::firstFactory);
    }
}

// Walks one list of factory ids followed by user ids and wraps at both ends. With three factory
// and two user presets, +1 from index 4 gives 5 and wraps to 0, and -1 from index 0 wraps to 4.
void QuorvelView::stepPreset (int direction)
{
    std::vector<int> ids;

    for (int i = 0; i < processor.getNumPrograms(); ++i)
        ids.push_back (PresetItemIds::firstFactory + i);

    for (int i = 0; i < userPresetNames.size(); ++i)
        ids.push_back (PresetItemIds::firstUser + i);

    const auto count = (int) ids.size();

    if (count == 0)
        return;

    const auto current = selectedPresetId();
    auto position = -1;

    for (int i = 0; i < count; ++i)
    {
        if (ids[(size_t) i] == current)
        {
            position = i;
            break;
        }
    }

    // A selection that is not in the list counts as index 0, so the sum starts from a valid index.
    auto next = juce::jmax (position, 0) + direction;

    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;

    // Nothing is loaded here: the box notifies its listeners of the new id before this call
    // returns.
    presetBox.setSelectedId (ids[(size_t) next], juce::sendNotificationSync);
}

void QuorvelView::showSavePresetDialog()
{
    // The focus keeper was made from the old dialog and its name field, so it goes before them.
    saveDialogFocus.reset();
    saveDialog.reset();
    saveDialog = std::make_unique<juce::AlertWindow> ("Save preset",
                                                      "Stores everything except Input and Output.",
                                                      juce::MessageBoxIconType::NoIcon,
                                                      nullptr);
    saveDialog->setLookAndFeel (&lookAndFeel);

    const auto proposed = processor.getUserPresetName().isNotEmpty() ? processor.getUserPresetName() : juce::String ("My preset");
    saveDialog->addTextEditor ("name", proposed, "Name", false);
    // These results are what savePresetDialogFinished tests: 1 goes on to save, anything else ends
    // there.
    saveDialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    saveDialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    if (auto* nameEditor = saveDialog->getTextEditor ("name"))
    {
        // The proposed text is already in the field, and setting a font alone would affect only
        // text added later.
        nameEditor->applyFontToAllText (makeFont (15.0f));
        nameEditor->selectAll();
    }

    addAndMakeVisible (*saveDialog);
    saveDialog->setCentrePosition (getWidth() / 2, getHeight() / 2);

    // The last argument keeps the framework from deleting the dialog when it is dismissed, since
    // saveDialog owns it and a second delete would follow.
    saveDialog->enterModalState (true,
                                 juce::ModalCallbackFunction::create (
                                     [safeView = juce::Component::SafePointer<QuorvelView> (this)] (int result)
                                     {
                                         if (safeView != nullptr)
                                             safeView->savePresetDialogFinished (result);
                                     }),
                                 false);

    // Typing goes into the name field at once, not only after it was clicked.
    if (auto* nameEditor = saveDialog->getTextEditor ("name"))
    {
        saveDialogFocus = std::make_unique<FieldFocusKeeper> (*saveDialog, *nameEditor);

        // A component can take the keyboard focus only while it is on screen.
        if (nameEditor->isShowing())
            nameEditor->grabKeyboardFocus();
    }
}

void QuorvelView::savePresetDialogFinished (int result)
{
    if (saveDialog == nullptr)
        return;

    // The text is read now, because the field is gone once the call posted below has run.
    juce::String name;

    if (auto* nameEditor = saveDialog->getTextEditor ("name"))
        name = nameEditor->getText();

    // The name the processor will store, so that the replace question sees the same one.
    name = PresetFolder::cleanName (name);

    // Never delete the dialog inside its own callback.
    juce::MessageManager::callAsync ([safeView = juce::Component::SafePointer<QuorvelView> (this)]
                                     {
                                         if (safeView != nullptr)
                                         {
                                             safeView->saveDialogFocus.reset();
                                             safeView->saveDialog.reset();
                                         } });

    // Tested after cleaning, so input that cleaning reduces to nothing is dropped just like a
    // cancelled dialog.
    if (result != 1 || name.isEmpty())
        return;

    // Where the file system ignores letter case, a name differing only in case would replace
    // that file too, so it is asked about as well.
    if (! processor.getUserPresetNames().contains (name, ! juce::File::areFileNamesCaseSensitive()))
    {
        writeUserPreset (name);
        return;
    }

    const auto options = juce::MessageBoxOptions()
                             .withTitle ("Replace \"" + name + "\"?")
                             .withMessage ("A preset with that name already exists.")
                             .withButton ("Replace")
                             .withButton ("Cancel")
                             .withAssociatedComponent (this);

    MessageBoxes::show (options,
                        [safeView = juce::Component::SafePointer<QuorvelView> (this), name] (int answer)
                        {
                            if (answer == 1 && safeView != nullptr)
                                safeView->writeUserPreset (name);
                        });
}

// A new name and a confirmed replacement both end here. Only a successful save reads the names
// afresh and refills the menu.
void QuorvelView::writeUserPreset (const juce::String& name)
{
    if (processor.saveUserPreset (name))
        rebuildPresetList();
    else
        showSaveFailedMessage (processor.getPresetFolder());
}

void QuorvelView::showSaveFailedMessage (const juce::File& folder)
{
    // Closing the dialog silently would look like success.
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Save preset")
                             .withMessage ("The preset could not be saved.\n" + folder.getFullPathName())
                             .withButton ("OK")
                             .withAssociatedComponent (this);

    MessageBoxes::show (options, [] (int) {});
}

void QuorvelView::showFolderFailedMessage (const juce::File& folder)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Show preset folder")
                             .withMessage ("The preset folder could not be opened.\n" + folder.getFullPathName())
                             .withButton ("OK")
                             .withAssociatedComponent (this);

    MessageBoxes::show (options, [] (int) {});
}
