#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Invisible click area over the maker's logo that opens the maker's web site.
class SiteLink final : public juce::Component
{
public:
    SiteLink() = default;

    static juce::URL siteAddress();

    void mouseUp (const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiteLink)
};
