/*
 * Works the preset menu, the previous and next buttons and the save dialog of a view, and checks
 * the result in three places: the selected menu item, the processor and the files in a preset
 * folder belonging to the fixture. Menu choices are made by calling the box's onItemChosen with an
 * item id, and the dialog is answered with key presses followed by a pump, because it goes away
 * asynchronously. Message boxes are captured instead of shown, so a test reads their options and
 * answers by calling the stored callback. Presets saved straight through the processor reach the
 * menu by way of rebuildPresetList.
 */
#include "tests/support/EditorTestSupport.h"

#include "editor/panels/ExternalLauncher.h"
#include "tests/support/FakeOpener.h"
#include "tests/support/ViewProbe.h"

#include <gtest/gtest.h>

namespace
{
class ViewPresetActionsTest : public ::testing::Test
{
protected:
    EditorTest::ProcessorFixture fixture;
    QuorvelProcessor& processor = fixture.processor;
    EditorTest::MessageBoxCapture boxes;
    // Declared last because it is built from the processor and must be destroyed before the
    // members above it.
    std::unique_ptr<QuorvelView> view = std::make_unique<QuorvelView> (processor);

    // The view goes first, then the loop runs for a moment so that calls it left in the queue are
    // handled while the processor and the box capture still exist.
    ~ViewPresetActionsTest() override
    {
        view.reset();
        EditorTest::pumpFor (20);
    }

    // Flattens the menu into "text=id" strings, with "---" for a separator, so that one comparison
    // covers texts, ids and order. A heading has no id of its own and appears with 0, as in "MY
    // PRESETS=0".
    juce::StringArray menuTexts()
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (*probe (*view).presetBox.getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();
            texts.add (item.isSeparator ? "---" : item.text + "=" + juce::String (item.itemID));
        }

        return texts;
    }

    // Opens the save dialog from the menu and types a name.
    juce::TextEditor& openSaveDialog()
    {
        probe (*view).presetBox.onItemChosen (PresetItemIds::savePreset);
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
        // returning void. The returned editor belongs to the dialog, so the reference is valid
        // only while the dialog is open.
        EXPECT_NE (probe (*view).saveDialog, nullptr);
        return *probe (*view).saveDialog->getTextEditor ("name");
    }

    // Answers the dialog with a key, as the user would, and waits until it is gone.
    void answerDialog (int keyCode)
    {
        ASSERT_NE (probe (*view).saveDialog, nullptr);
        // keyPressed is public and virtual in juce::Component, so a call through the base class
        // still reaches the dialog's own handling.
        static_cast<juce::Component&> (*probe (*view).saveDialog).keyPressed (juce::KeyPress (keyCode));
        ASSERT_TRUE (EditorTest::pumpUntil ([this]
                                            { return probe (*view).saveDialog == nullptr; }));
    }

    // Returns when the dialog is gone. If the name is taken, nothing has been written at that
    // point and the question waits in boxes.
    void saveAs (const juce::String& typed)
    {
        openSaveDialog().setText (typed);
        answerDialog (juce::KeyPress::returnKey);
    }

    // Expects the name as it is stored, after trimming and removal of characters. It only builds
    // the path; the file need not exist.
    juce::File presetFile (const juce::String& name) const
    {
        return fixture.home.presetFolder().getChildFile (name + ".quorvel");
    }
};

TEST_F (ViewPresetActionsTest, MenuListsProgramsUserPresetsAndActions)
{
    // A program's id is its index plus one, so "Default" at index 0 has id 1. The two actions have
    // ids of their own, 900 and 901.
    const juce::StringArray programsOnly { "Default=1", "Articulate Rock=2", "Big Grind=3", "2000s Pop Punk=4", "Grind God=5", "Scooper=6", "---", "Save preset...=900", "Show preset folder=901" };
    EXPECT_EQ (menuTexts(), programsOnly);

    // Saved in the order B, A to show that the menu sorts: A gets 1001 and B gets 1002.
    ASSERT_TRUE (processor.saveUserPreset ("B"));
    ASSERT_TRUE (processor.saveUserPreset ("A"));
    probe (*view).rebuildPresetList();

    const juce::StringArray withUsers { "Default=1", "Articulate Rock=2", "Big Grind=3", "2000s Pop Punk=4", "Grind God=5", "Scooper=6", "---", "MY PRESETS=0", "A=1001", "B=1002", "---", "Save preset...=900", "Show preset folder=901" };
    EXPECT_EQ (menuTexts(), withUsers);
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1001); // "A" was saved last and is current
}

TEST_F (ViewPresetActionsTest, PreviousAndNextWrapAroundThePresets)
{
    ASSERT_EQ (probe (*view).presetBox.getSelectedId(), 1);
    // Going back from the first program, id 1, wraps to the last one, id 6, which is program index
    // 5.
    probe (*view).previousButton.onClick();
    EXPECT_EQ (probe (*view).presetBox.getText(), "Scooper");
    EXPECT_EQ (processor.getCurrentProgram(), 5);

    probe (*view).nextButton.onClick();
    EXPECT_EQ (probe (*view).presetBox.getText(), "Default");
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    probe (*view).nextButton.onClick();
    EXPECT_EQ (probe (*view).presetBox.getText(), "Articulate Rock");

    ASSERT_TRUE (processor.saveUserPreset ("Mine 1"));
    ASSERT_TRUE (processor.saveUserPreset ("Mine 2"));
    // Saving made "Mine 2" the current preset, so the start is set back to the first program.
    // Going back from there must now land on the last user preset instead of "Scooper".
    processor.setCurrentProgram (0);
    probe (*view).rebuildPresetList();

    probe (*view).previousButton.onClick();
    EXPECT_EQ (probe (*view).presetBox.getText(), "Mine 2");
    EXPECT_EQ (processor.getUserPresetName(), "Mine 2");

    probe (*view).nextButton.onClick();
    EXPECT_EQ (probe (*view).presetBox.getText(), "Default");
}

TEST_F (ViewPresetActionsTest, SaveDialogProposesTheCurrentName)
{
    auto& proposed = openSaveDialog();
    EXPECT_EQ (proposed.getText(), "My preset");
    // All nine characters of "My preset" are selected, so that typing replaces the proposal.
    EXPECT_EQ (proposed.getHighlightedRegion(), juce::Range<int> (0, 9));
    EXPECT_EQ (probe (*view).saveDialog->getParentComponent(), view.get());
    // The centre of the 690 x 596 view.
    EXPECT_EQ (probe (*view).saveDialog->getBounds().getCentre(), juce::Point<int> (345, 298));
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1); // the action never stays selected
    answerDialog (juce::KeyPress::escapeKey);

    ASSERT_TRUE (processor.saveUserPreset ("Sunday"));
    probe (*view).rebuildPresetList();
    EXPECT_EQ (openSaveDialog().getText(), "Sunday");
    answerDialog (juce::KeyPress::escapeKey);
}

TEST_F (ViewPresetActionsTest, SavingANewNameListsAndSelectsIt)
{
    fixture.setParameter ("ampDrive", 7.25f);
    // The outer spaces are trimmed and the colon and question mark dropped, which leaves "FatTone"
    // as both the file name and the menu text.
    saveAs ("  Fat:Tone?  ");

    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_TRUE (presetFile ("FatTone").existsAsFile());
    EXPECT_EQ (probe (*view).userPresetNames, juce::StringArray ("FatTone"));
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1001);
    EXPECT_EQ (probe (*view).presetBox.getText(), "FatTone");
}

// Under X the focus can return behind the dialog; keys the dialog itself does not use still
// replace the proposed name, and Return still saves it.
TEST_F (ViewPresetActionsTest, KeysReachingTheSaveDialogGoIntoItsNameField)
{
    // The field starts with "My preset" selected, so the first key has to replace that text and
    // the later ones have to be appended.
    auto& field = openSaveDialog();
    EditorTest::pumpFor (20); // the dialog has shown before anyone types
    ASSERT_NE (probe (*view).saveDialogFocus, nullptr);
    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr); // off-screen: nothing has focus

    auto& dialog = static_cast<juce::Component&> (*probe (*view).saveDialog);
    for (auto c : juce::String ("Low B"))
    {
        // Key code and text character are both the typed character, with no modifier keys.
        const juce::KeyPress key (c, 0, c);
        // The dialog must decline the key first; the focus helper is there for the keys it does
        // not use.
        ASSERT_FALSE (dialog.keyPressed (key)); // not one of the dialog's own keys
        EXPECT_TRUE (probe (*view).saveDialogFocus->keyPressed (key, &dialog));
    }
    EXPECT_EQ (field.getText(), "Low B");

    answerDialog (juce::KeyPress::returnKey);
    EXPECT_TRUE (presetFile ("Low B").existsAsFile());
    // The helper refers to the dialog's field, so it has to go when the dialog goes.
    EXPECT_EQ (probe (*view).saveDialogFocus, nullptr);

    // A dialog that is no longer modal keeps its keys to itself.
    juce::Component notModal, behind;
    juce::TextEditor text;
    notModal.addAndMakeVisible (text);
    text.setText ("kept");
    // Declared after the components it refers to, so it is destroyed before them.
    FieldFocusKeeper keeper (notModal, text);
    EXPECT_FALSE (keeper.keyPressed (juce::KeyPress ('x', 0, 'x'), &notModal));
    // A focus change to another component must not alter the text either.
    keeper.globalFocusChanged (&behind);
    EXPECT_EQ (text.getText(), "kept");
}

TEST_F (ViewPresetActionsTest, CancelAndNamesOfOnlyRemovedCharactersSaveNothing)
{
    openSaveDialog().setText ("Kept");
    answerDialog (juce::KeyPress::escapeKey);

    saveAs ("   ");
    // Made up entirely of characters that are removed, so the name ends up empty just like the
    // blank one before it.
    saveAs ("?*<>|\"");

    EXPECT_TRUE (processor.getUserPresetNames().isEmpty());
    // Not even the folder is created when there is nothing to save.
    EXPECT_FALSE (fixture.home.presetFolder().exists());
    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1);
}

TEST_F (ViewPresetActionsTest, AnExistingNameAsksBeforeReplacing)
{
    ASSERT_TRUE (processor.saveUserPreset ("My preset"));
    probe (*view).rebuildPresetList();
    // The file's text is kept to detect a write: it has to stay equal until the replacement is
    // confirmed.
    const auto original = presetFile ("My preset").loadFileAsString();

    // Changes the state so that a replacement gives a different file. With the same settings the
    // two texts could match and the later check could not tell.
    fixture.setParameter ("ampBass", 1.0f);
    // The spaces are trimmed before the name is compared, so this meets the existing "My preset".
    saveAs (" My preset ");

    ASSERT_EQ (boxes.shown.size(), 1u);
    const auto& question = boxes.shown[0].options;
    EXPECT_EQ (question.getTitle(), "Replace \"My preset\"?");
    EXPECT_EQ (question.getMessage(), "A preset with that name already exists.");
    EXPECT_EQ (question.getNumButtons(), 2);
    EXPECT_EQ (question.getButtonText (0), "Replace");
    EXPECT_EQ (question.getButtonText (1), "Cancel");
    EXPECT_EQ (question.getAssociatedComponent(), view.get());
    EXPECT_EQ (presetFile ("My preset").loadFileAsString(), original); // nothing written yet

    // The callback value is not the button index: 0 declines and 1 replaces, although "Replace" is
    // button 0.
    boxes.shown[0].callback (0);
    EXPECT_EQ (presetFile ("My preset").loadFileAsString(), original);

    saveAs ("My preset");
    ASSERT_EQ (boxes.shown.size(), 2u);
    // Captured boxes accumulate, so the second question is at index 1.
    boxes.shown[1].callback (1);
    EXPECT_NE (presetFile ("My preset").loadFileAsString(), original);
    EXPECT_EQ (probe (*view).presetBox.getText(), "My preset");
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1001);
}

TEST_F (ViewPresetActionsTest, ALongNameThatIsCutToAnExistingOneAsksBeforeReplacing)
{
    // 61 guitars (244 bytes of UTF-8) are stored as the first 58, which a file name can hold
    // with the extension and a save's temporary suffix.
    const juce::String guitar (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb8"));
    // 58 x 4 = 232 bytes, or 240 with the extension ".quorvel".
    const auto stored = juce::String::repeatedString (guitar, 58);
    ASSERT_TRUE (processor.saveUserPreset (stored));
    probe (*view).rebuildPresetList();
    const auto original = presetFile (stored).loadFileAsString();

    fixture.setParameter ("ampBass", 1.0f);
    saveAs (juce::String::repeatedString (guitar, 61));

    ASSERT_EQ (boxes.shown.size(), 1u);
    // The question shows the shortened name, the one whose file would be replaced, not the longer
    // name that was typed.
    EXPECT_EQ (boxes.shown[0].options.getTitle(), "Replace \"" + stored + "\"?");
    EXPECT_EQ (presetFile (stored).loadFileAsString(), original);
    boxes.shown[0].callback (1);
    EXPECT_NE (presetFile (stored).loadFileAsString(), original);
    // Still a single entry: the long name replaced the preset and did not add another.
    EXPECT_EQ (probe (*view).userPresetNames, juce::StringArray (stored));
}

TEST_F (ViewPresetActionsTest, AFailedSaveSaysSoAndNamesTheFolder)
{
    // A file where the preset folder's parent should be: the folder cannot be made.
    const auto blocker = fixture.home.appData().getChildFile ("Audio");
    // The parent has to exist first, or the blocking file could not be written.
    blocker.getParentDirectory().createDirectory();
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));

    saveAs ("Lost");

    ASSERT_EQ (boxes.shown.size(), 1u);
    const auto& message = boxes.shown[0].options;
    EXPECT_TRUE (message.getMessage().startsWith ("The preset could not be saved."));
    EXPECT_TRUE (message.getMessage().contains (fixture.home.presetFolder().getFullPathName()));
    EXPECT_EQ (message.getNumButtons(), 1);
    EXPECT_EQ (message.getAssociatedComponent(), view.get());
    // A failed save leaves no trace in the menu, and the earlier preset stays selected.
    EXPECT_TRUE (probe (*view).userPresetNames.isEmpty());
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1);
    boxes.shown[0].callback (0);
}

TEST_F (ViewPresetActionsTest, ChoosingADeletedPresetChangesNothingAndDropsIt)
{
    ASSERT_TRUE (processor.saveUserPreset ("Gone"));
    // Program index 2 has menu id 3. It is the selection that must come back after the failed
    // choice.
    processor.setCurrentProgram (2);
    probe (*view).rebuildPresetList();
    ASSERT_EQ (probe (*view).presetBox.getSelectedId(), 3);

    ASSERT_TRUE (presetFile ("Gone").deleteFile());
    // A value set by hand that loading a preset could overwrite. Finding it unchanged shows that
    // nothing was applied.
    fixture.setParameter ("scoop", 3.0f);
    // The menu still lists the deleted preset, since the file was removed without telling the
    // view. Choosing it is what makes the view notice and drop the entry.
    probe (*view).presetBox.onItemChosen (1001);

    EXPECT_FLOAT_EQ (fixture.getParameter ("scoop"), 3.0f);
    EXPECT_TRUE (probe (*view).userPresetNames.isEmpty());
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 3);
    EXPECT_EQ (probe (*view).presetBox.getText(), "Big Grind");
}

TEST_F (ViewPresetActionsTest, ChoosingTheCurrentPresetAgainReappliesIt)
{
    probe (*view).presetBox.onItemChosen (2);
    const auto stored = fixture.getParameter ("grind");
    // Moves the parameter away from the preset's value, so that choosing the selected item a
    // second time has something to restore.
    fixture.setParameter ("grind", 0.0f);

    probe (*view).presetBox.onItemChosen (2);
    EXPECT_FLOAT_EQ (fixture.getParameter ("grind"), stored);
}

TEST_F (ViewPresetActionsTest, ShowPresetFolderCreatesAndOpensIt)
{
    juce::Array<juce::File> opened;
    // The handler captures a local array by reference, so it is removed again right after the
    // call, before any check can leave the test early.
    ExternalLauncher::setFileHandler ([&] (const juce::File& f)
                                      { opened.add (f); });

    probe (*view).presetBox.onItemChosen (PresetItemIds::showFolder);
    ExternalLauncher::setFileHandler ({});

    EXPECT_TRUE (fixture.home.presetFolder().isDirectory());
    ASSERT_EQ (opened.size(), 1);
    EXPECT_EQ (opened[0], fixture.home.presetFolder());
    // Choosing an action puts the selection back on the preset that was current.
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1);
}

TEST_F (ViewPresetActionsTest, ShowPresetFolderWithAFileInItsPlaceOpensNothingAndSaysSo)
{
    // An executable script at the folder's path: handing it to the system would run it.
    const auto imposter = fixture.home.presetFolder();
    imposter.getParentDirectory().createDirectory();
    ASSERT_TRUE (imposter.replaceWithText ("#!/bin/sh\ntouch ran\n"));
    ASSERT_TRUE (imposter.setExecutePermission (true));

    juce::Array<juce::File> opened;
    ExternalLauncher::setFileHandler ([&] (const juce::File& f)
                                      { opened.add (f); });
    probe (*view).presetBox.onItemChosen (PresetItemIds::showFolder);
    ExternalLauncher::setFileHandler ({});

    // Neither opened nor replaced by a folder: the existing file stays, and the user gets a
    // warning with its path.
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_TRUE (imposter.existsAsFile());
    ASSERT_EQ (boxes.shown.size(), 1u);
    const auto& message = boxes.shown[0].options;
    EXPECT_EQ (message.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (message.getMessage().contains (imposter.getFullPathName()));
    EXPECT_EQ (message.getNumButtons(), 1);
    EXPECT_EQ (message.getAssociatedComponent(), view.get());
    EXPECT_EQ (probe (*view).presetBox.getSelectedId(), 1);
    boxes.shown[0].callback (0);
}

TEST_F (ViewPresetActionsTest, ShowPresetFolderWithNoProgramToOpenItSaysSo)
{
    FakeOpener none (false);
    probe (*view).presetBox.onItemChosen (PresetItemIds::showFolder);

    // The folder is made even though opening it fails, and the message names it so that the user
    // can find it by hand.
    EXPECT_TRUE (fixture.home.presetFolder().isDirectory());
    ASSERT_EQ (boxes.shown.size(), 1u);
    const auto& message = boxes.shown[0].options;
    EXPECT_EQ (message.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (message.getMessage().contains (fixture.home.presetFolder().getFullPathName()));
    boxes.shown[0].callback (0);
}

TEST_F (ViewPresetActionsTest, ViewDestroyedWithTheDialogOrAQueuedCallPending)
{
    openSaveDialog();
    view.reset(); // dialog still modal
    EditorTest::pumpFor (30);

    view = std::make_unique<QuorvelView> (processor);
    openSaveDialog().setText ("Late");
    // Called directly with the accepting result. The preset is written at once and only the
    // removal of the dialog is queued, so the view can be destroyed between the two.
    probe (*view).savePresetDialogFinished (1); // queues the dialog's removal
    EXPECT_TRUE (presetFile ("Late").existsAsFile());
    view.reset();
    EditorTest::pumpFor (30);

    // The replace question may outlive the view.
    view = std::make_unique<QuorvelView> (processor);
    // "Late" exists from the step before, so this raises the replace question instead of saving.
    saveAs ("Late");
    ASSERT_EQ (boxes.shown.size(), 1u);
    // A replacement would now write different text, which makes the comparison at the end
    // meaningful.
    fixture.setParameter ("comp", 1.0f);
    const auto before = presetFile ("Late").loadFileAsString();
    view.reset();
    // 1 is the answer that replaces. With the view gone the callback must do nothing, so the file
    // keeps its text.
    boxes.shown[0].callback (1);
    EXPECT_EQ (presetFile ("Late").loadFileAsString(), before);
}
} // namespace
