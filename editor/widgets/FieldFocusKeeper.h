#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// While a modal dialog is up, keeps keyboard focus on one of its fields. Under X the framework
// can hand focus back, behind the dialog, to the component that held it before a popup menu
// opened, even after the dialog chosen from that menu has given focus to its field; the keys
// typed then would reach only the dialog, which uses nothing but Return and Escape.
class FieldFocusKeeper final : public juce::FocusChangeListener,
                               public juce::KeyListener
{
public:
    FieldFocusKeeper (juce::Component& dialog, juce::Component& field);
    ~FieldFocusKeeper() override;

    // Focus landed behind the dialog: the field takes it back.
    void globalFocusChanged (juce::Component* focused) override;

    // A key the dialog did not use while the field lacks focus: the field takes focus and the key.
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    bool strayed (juce::Component* focused) const;

    juce::Component::SafePointer<juce::Component> dialog, field;

    JUCE_DECLARE_NON_COPYABLE (FieldFocusKeeper)
};
