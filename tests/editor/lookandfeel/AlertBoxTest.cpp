#include "tests/support/EditorTestSupport.h"
#include "tests/support/GoldenImage.h"

#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "editor/lookandfeel/ThemeFonts.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::AlertWindow> makeBox (QuorvelLookAndFeel& lnf, juce::MessageBoxIconType icon, const juce::String& title, int buttons)
{
    EditorTest::ensureDisplay(); // an alert window measures itself against a screen
    return std::unique_ptr<juce::AlertWindow> (lnf.createAlertWindow (title, "A preset with that name already exists.", "Replace", "Cancel", {}, icon, buttons, nullptr));
}

// The box alone, drawn by the look-and-feel's own drawing or the framework's.
juce::Image drawBox (QuorvelLookAndFeel& lnf, juce::AlertWindow& box, bool framework)
{
    juce::AttributedString text;
    text.append ("Replace \"My preset\"?\n\nA preset with that name already exists.", makeFont (14.0f), juce::Colours::white);
    juce::TextLayout layout;
    layout.createLayout (text, 280.0f);

    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    juce::Graphics g (image);
    const juce::Rectangle<int> textArea (0, 0, 280, 60);
    if (framework)
        lnf.juce::LookAndFeel_V4::drawAlertBox (g, box, textArea, layout);
    else
        lnf.drawAlertBox (g, box, textArea, layout);
    return image;
}

// Where the icon's colour shows: red, green and blue apart by more than a dark grey's.
juce::Rectangle<int> tintedArea (const juce::Image& image)
{
    juce::RectangleList<int> tinted;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const auto spread = juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) - juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
            if (spread > 16)
                tinted.add ({ x, y, 1, 1 });
        }
    return tinted.getBounds();
}
} // namespace

// Each icon lies whole inside the box, beside the text and clear of its edges; everything else
// is the framework's own box, pixel for pixel.
TEST (AlertBox, IconsAreDrawnWholeBesideTheText)
{
    QuorvelLookAndFeel lnf;

    for (auto type : { juce::MessageBoxIconType::InfoIcon, juce::MessageBoxIconType::QuestionIcon, juce::MessageBoxIconType::WarningIcon })
    {
        auto box = makeBox (lnf, type, "Replace \"My preset\"?", 2);
        const auto ours = drawBox (lnf, *box, false);
        const auto framework = drawBox (lnf, *box, true);

        const auto icon = tintedArea (ours);
        EXPECT_FALSE (icon.isEmpty());
        EXPECT_TRUE (box->getLocalBounds().reduced (8).contains (icon)) << icon.toString();
        EXPECT_LE (icon.getRight(), 80) << "inside the column the text is laid out beside";

        // The framework's icon hangs over the top-left corner, cut off by the box's edge.
        EXPECT_EQ (tintedArea (framework).getPosition(), juce::Point<int> (1, 1));

        const auto frameworkIcon = tintedArea (framework);
        int differing = 0;
        for (int y = 0; y < ours.getHeight(); ++y)
            for (int x = 0; x < ours.getWidth(); ++x)
                if (! icon.contains (x, y) && ! frameworkIcon.contains (x, y) && ours.getPixelAt (x, y) != framework.getPixelAt (x, y))
                    ++differing;
        EXPECT_EQ (differing, 0);
    }

    auto plain = makeBox (lnf, juce::MessageBoxIconType::NoIcon, "Save preset", 2);
    const auto ours = drawBox (lnf, *plain, false);
    const auto framework = drawBox (lnf, *plain, true);
    int differing = 0;
    for (int y = 0; y < ours.getHeight(); ++y)
        for (int x = 0; x < ours.getWidth(); ++x)
            differing += ours.getPixelAt (x, y) == framework.getPixelAt (x, y) ? 0 : 1;
    EXPECT_EQ (differing, 0) << "a box without an icon is the framework's";
}

TEST (GoldenImages, ReplaceQuestion)
{
    QuorvelLookAndFeel lnf;
    auto box = makeBox (lnf, juce::MessageBoxIconType::InfoIcon, "Replace \"My preset\"?", 2);
    Golden::expectMatches (box->createComponentSnapshot (box->getLocalBounds(), true, 1.0f), "replace-question");
}
