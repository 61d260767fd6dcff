#include "editor/view/SeparateRepaints.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A component that notes the clip of each of its paints; two children far apart in it.
struct ClipNotingComponent final : public juce::Component
{
    ClipNotingComponent()
    {
        for (auto* child : { &left, &right })
            addAndMakeVisible (*child);
        left.setBounds (10, 10, 20, 20);
        right.setBounds (400, 300, 20, 20);
        setBounds (0, 0, 500, 400);
        setCachedComponentImage (new SeparateRepaints (*this));
    }

    void paint (juce::Graphics& g) override { clips.push_back (g.getClipBounds()); }

    juce::Component left, right;
    std::vector<juce::Rectangle<int>> clips;
};

// The parent stands in for the window, which paints what was asked for in one pass.
struct Window final : public juce::Component
{
    Window()
    {
        addAndMakeVisible (content);
        setBounds (content.getBounds());
    }

    void paintAsked (std::initializer_list<juce::Rectangle<int>> rectangles, float scale = 1.0f)
    {
        juce::RectangleList<int> areas;
        for (auto area : rectangles)
            areas.addWithoutMerging (area);
        juce::Image image (juce::Image::ARGB, 1000, 800, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (areas);
        content.clips.clear();
        paintEntireComponent (g, true);
    }

    ClipNotingComponent content;
};
} // namespace

TEST (SeparateRepaints, JoinsOnlyAreasThatOverlap)
{
    // A chain in which the first and the last meet only through the middle one, and one apart.
    const std::vector<juce::Rectangle<int>> areas { { 0, 0, 10, 10 }, { 50, 0, 10, 10 }, { 8, 0, 10, 10 }, { 16, 0, 40, 5 } };
    const auto joined = SeparateRepaints::joinOverlapping (areas);
    ASSERT_EQ (joined.size(), 1u);
    EXPECT_EQ (joined[0], juce::Rectangle<int> (0, 0, 60, 10));

    const std::vector<juce::Rectangle<int>> apart { { 0, 0, 10, 10 }, { 10, 0, 10, 10 }, { 0, 20, 5, 5 } };
    EXPECT_EQ (SeparateRepaints::joinOverlapping (apart), apart) << "touching is not overlapping";
}

TEST (SeparateRepaints, PaintsFarApartAreasEachOnItsOwn)
{
    Window window;
    window.paintAsked ({ window.getLocalBounds() }); // the first paint is whole

    window.content.left.repaint();
    window.content.right.repaint();
    window.paintAsked ({ window.content.left.getBounds(), window.content.right.getBounds() });
    const std::vector<juce::Rectangle<int>> separately { window.content.left.getBounds(), window.content.right.getBounds() };
    EXPECT_EQ (window.content.clips, separately);

    // What the window paints without being asked through the component (an expose) is painted
    // too, in one more pass.
    window.content.left.repaint();
    window.content.right.repaint();
    window.paintAsked ({ window.content.left.getBounds(), window.content.right.getBounds(), { 200, 200, 10, 10 } });
    const std::vector<juce::Rectangle<int>> withExpose { window.content.left.getBounds(), window.content.right.getBounds(), { 200, 200, 10, 10 } };
    EXPECT_EQ (window.content.clips, withExpose);

    // A whole repaint is one pass.
    window.content.repaint();
    window.paintAsked ({ window.getLocalBounds() });
    ASSERT_EQ (window.content.clips.size(), 1u);
    EXPECT_EQ (window.content.clips[0], window.getLocalBounds());
}

TEST (SeparateRepaints, PaintsInOnePassWhenScaled)
{
    // Scaled, the framework's resampling could depend on where each piece starts.
    Window window;
    window.paintAsked ({ window.getLocalBounds() });

    window.content.left.repaint();
    window.content.right.repaint();
    window.paintAsked ({ { 0, 0, 1000, 800 } }, 1.5f);
    EXPECT_EQ (window.content.clips.size(), 1u);
}
