#include "editor/widgets/FieldFocusKeeper.h"

FieldFocusKeeper::FieldFocusKeeper (juce::Component& dialogToWatch, juce::Component& fieldToFocus)
    : dialog (&dialogToWatch), field (&fieldToFocus)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
    dialogToWatch.addKeyListener (this);
}

FieldFocusKeeper::~FieldFocusKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    if (dialog != nullptr)
        dialog->removeKeyListener (this);
}

// Focus that sits behind the modal dialog, where no key can reach it.
bool FieldFocusKeeper::strayed (juce::Component* focused) const
{
    if (dialog == nullptr || field == nullptr || ! dialog->isCurrentlyModal (false))
        return false;

    if (focused == nullptr)
        return true;

    return focused != dialog.getComponent() && ! dialog->isParentOf (focused)
           && focused->isCurrentlyBlockedByAnotherModalComponent();
}

void FieldFocusKeeper::globalFocusChanged (juce::Component* focused)
{
    if (focused != nullptr && strayed (focused) && field->isShowing())
        field->grabKeyboardFocus();
}

// The focus callback comes asynchronously; a key that arrives together with the stray focus
// change reaches the dialog first. It is the field's.
bool FieldFocusKeeper::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (! strayed (juce::Component::getCurrentlyFocusedComponent()))
        return false;

    if (field->isShowing())
        field->grabKeyboardFocus();

    return field->keyPressed (key);
}
