/*
 * Decides how a component is styled from where it sits, by walking up its parents and testing
 * their types.
 */
#include "editor/lookandfeel/LookAndFeelAncestry.h"

#include "editor/panels/AudioPanel.h"
#include "editor/panels/SettingsPanel.h"
#include "editor/view/QuorvelView.h"

namespace
{
// Tests c itself first, so callers pass the parent to leave a component out; null gives false.
template <typename Type>
bool hasAncestor (const juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<const Type*> (c) != nullptr)
            return true;

    return false;
}
} // namespace

bool isThemedButton (const juce::Component& button)
{
    const auto* parent = button.getParentComponent();
    return dynamic_cast<const QuorvelView*> (parent) != nullptr
           || hasAncestor<SettingsPanel> (parent)
           || hasAncestor<AudioPanel> (parent);
}

bool isNestedInAudioPanel (const juce::Component& component)
{
    // Skips the direct parent, so a label placed straight in an AudioPanel does not count.
    if (const auto* parent = component.getParentComponent())
        return hasAncestor<AudioPanel> (parent->getParentComponent());

    return false;
}
