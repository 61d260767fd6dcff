#include "editor/LookAndFeelAncestry.h"

// TEMPORARY: the view and panel classes are not in the tree yet; the checks switch on as their
// headers arrive and become plain includes once they have.
#if __has_include("editor/QuorvelView.h")
    #include "editor/QuorvelView.h"
    #define QUORVEL_HAS_VIEW 1
#endif
#if __has_include("editor/SettingsPanel.h")
    #include "editor/SettingsPanel.h"
    #define QUORVEL_HAS_SETTINGS_PANEL 1
#endif
#if __has_include("editor/AudioPanel.h")
    #include "editor/AudioPanel.h"
    #define QUORVEL_HAS_AUDIO_PANEL 1
#endif

namespace
{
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
    juce::ignoreUnused (button);

#if QUORVEL_HAS_VIEW
    if (dynamic_cast<const QuorvelView*> (button.getParentComponent()) != nullptr)
        return true;
#endif
#if QUORVEL_HAS_SETTINGS_PANEL
    if (hasAncestor<SettingsPanel> (button.getParentComponent()))
        return true;
#endif
#if QUORVEL_HAS_AUDIO_PANEL
    if (hasAncestor<AudioPanel> (button.getParentComponent()))
        return true;
#endif
    return false;
}

bool isNestedInAudioPanel (const juce::Component& component)
{
    juce::ignoreUnused (component);

#if QUORVEL_HAS_AUDIO_PANEL
    if (auto* parent = component.getParentComponent())
        return hasAncestor<AudioPanel> (parent->getParentComponent());
#endif
    return false;
}
