/*
 * Draws labels through the look-and-feel onto small black images and judges them by their pixels:
 * where the ink lies, how bright it is, and whether it matches the framework's own drawing. One
 * fixture holds the look-and-feel and a combo box whose inner label is the subject; a second adds
 * a two-colour overlay and a parent chain for ink fills. The closing tests query fonts, slider
 * layout and alert windows without pixels. Component properties and the overlay fields steer the
 * drawing, so each picture depends on what was set just before it.
 */
#include "editor/lookandfeel/QuorvelLookAndFeel.h"
#include "tests/support/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The canvas is opaque black, which the helpers below treat as "nothing drawn". Black ink would
// therefore go unnoticed.
template <typename Draw>
juce::Image draw (int width, int height, Draw&& drawer)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    drawer (g);
    return image;
}

// Returns an empty rectangle when nothing was drawn. Right and bottom are exclusive: a single lit
// pixel at x 5 gives x 5, width 1, right 6.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != juce::Colours::black)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

// Walks the size of the first image, so both must have the same size; the callers draw both from
// one label.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

struct Channels
{
    int red = 0, green = 0, blue = 0;
};

// Each channel's maximum is taken on its own, so the result may mix pixels: pure red beside pure
// blue gives 255, 0, 255 though no pixel is magenta. Taking maxima also skips the antialiased
// glyph edges, which are darker over black.
Channels brightest (const juce::Image& image)
{
    Channels c;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            c.red = juce::jmax (c.red, (int) p.getRed());
            c.green = juce::jmax (c.green, (int) p.getGreen());
            c.blue = juce::jmax (c.blue, (int) p.getBlue());
        }

    return c;
}

struct LookAndFeelLabels : ::testing::Test
{
    LookAndFeelLabels()
    {
        // The theme colours are refreshed before the box adopts the look-and-feel and builds its
        // label with it.
        lnf.refreshThemeColours();
        box.setLookAndFeel (&lnf);
        box.setBounds (0, 0, 200, 30);
        box.addItem ("Default", 1);
    }

    // Detaches the box while lnf is still alive, since members are destroyed only after this body
    // has run.
    ~LookAndFeelLabels() override { box.setLookAndFeel (nullptr); }

    // Call this after the look-and-feel is set: a ComboBox replaces its label when that changes,
    // which would leave an earlier reference dangling.
    juce::Label& boxLabel() { return *dynamic_cast<juce::Label*> (box.getChildComponent (0)); }

    juce::Image drawLabel (juce::Label& label)
    {
        return draw (label.getWidth(), label.getHeight(), [&] (juce::Graphics& g) { lnf.drawLabel (g, label); });
    }

    // The qualified call skips the override and runs the base drawing on the same object. Virtual
    // calls made inside it, such as the font lookup, still reach lnf, so a difference from
    // drawLabel comes from the drawing itself and not from another font.
    juce::Image drawLabelAsFramework (juce::Label& label)
    {
        return draw (label.getWidth(), label.getHeight(), [&] (juce::Graphics& g) { lnf.juce::LookAndFeel_V2::drawLabel (g, label); });
    }

    QuorvelLookAndFeel lnf;
    juce::ComboBox box;
};
} // namespace

//==============================================================================
TEST_F (LookAndFeelLabels, ModifiedPresetNameIsSlantedWithAStar)
{
    box.setSelectedId (1, juce::dontSendNotification);
    auto& label = boxLabel();
    ASSERT_EQ (label.getWidth(), 152);

    const auto plain = inkBounds (drawLabel (label));
    // The flag goes on the box, the label's parent, and not on the label. The plain picture has to
    // be taken before this, because both come from the same label.
    box.getProperties().set (PropertyIds::modified, true);
    const auto marked = inkBounds (drawLabel (label));

    // The star (about 10 px of a 14.5 px font) plus its gap widens the name; the whole stays centred.
    EXPECT_GT (marked.getWidth(), plain.getWidth() + 5);
    // The upper limit catches a gap that grows too wide or a star drawn twice. The centre of 76
    // below is half the label's 152 px.
    EXPECT_LT (marked.getWidth(), plain.getWidth() + 16);
    EXPECT_NEAR (marked.getCentreX(), 76, 1);
    EXPECT_LT (marked.getY(), plain.getY()) << "the star rises 1 px above the name";

    // The name's baseline is at height / 2 + (ascent - descent) / 2; "Default" has no descenders.
    const auto font = lnf.getLabelFont (label);
    // 15 is half the 30 px height. An ascent of 11 and a descent of 3, for instance, would put the
    // baseline at 15 + 4 = 19. The exclusive bottom of the ink is compared with it, as the lowest
    // row of a letter without descenders ends right there.
    const auto baseline = 15.0f + (font.getAscent() - font.getDescent()) * 0.5f;
    EXPECT_NEAR ((float) marked.getBottom(), baseline, 1.0f);
}

TEST_F (LookAndFeelLabels, ModifiedEmptyNameDrawsTheStarAloneCentred)
{
    // The box has an item but none is selected, so the label's text is empty.
    auto& label = boxLabel();
    ASSERT_TRUE (label.getText().isEmpty());
    EXPECT_TRUE (inkBounds (drawLabel (label)).isEmpty()) << "not modified: nothing to draw";

    box.getProperties().set (PropertyIds::modified, true);
    const auto star = inkBounds (drawLabel (label));
    ASSERT_FALSE (star.isEmpty());
    // With no name there is no gap to add either, so the ink is no wider than the star itself.
    EXPECT_LE (star.getWidth(), 10);
    EXPECT_NEAR (star.getCentreX(), 76, 1);
}

TEST_F (LookAndFeelLabels, FrameworkDrawingOtherwise)
{
    box.setSelectedId (1, juce::dontSendNotification);
    auto& label = boxLabel();

    // No "modified" on the box: plain framework drawing, whatever else the box carries.
    box.getProperties().set (PropertyIds::ink, true);
    EXPECT_TRUE (sameImage (drawLabel (label), drawLabelAsFramework (label)));

    // Being edited: never the mark.
    box.getProperties().set (PropertyIds::modified, true);
    // The flag stays set on the box from here on, so the open editor is the only reason left for
    // plain drawing.
    label.setEditable (true);
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());
    EXPECT_TRUE (sameImage (drawLabel (label), drawLabelAsFramework (label)));
    label.hideEditor (true);

    // A modified flag on some other parent means nothing.
    juce::Component parent;
    juce::Label loose ("name", "Default");
    parent.addAndMakeVisible (loose);
    loose.setBounds (0, 0, 100, 20);
    parent.getProperties().set (PropertyIds::modified, true);
    EXPECT_TRUE (sameImage (drawLabel (loose), drawLabelAsFramework (loose)));
}

//==============================================================================
struct InkOverlay : LookAndFeelLabels
{
    InkOverlay()
    {
        // Left half red, right half blue, stretched over owner x 10..110.
        overlay = juce::Image (juce::Image::ARGB, 50, 20, true);
        juce::Graphics g (overlay);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 25, 20);
        g.setColour (juce::Colours::blue);
        g.fillRect (25, 0, 25, 20);

        owner.setBounds (0, 0, 200, 60);
        owner.addAndMakeVisible (holder);
        holder.setBounds (30, 10, 120, 40);
        holder.addAndMakeVisible (label);
        label.setBounds (10, 5, 100, 30); // owner x 40..140
        outsider.setBounds (0, 0, 100, 30);
    }

    // Stores addresses of the fixture's members, not copies. The 50 x 20 image is stretched to 100
    // x 40, so overlay x is (owner x - 10) / 2: owner x 50 reads overlay x 20, which is red. The
    // colours meet at owner x 60, which is label x 20.
    void registerOverlay()
    {
        lnf.overlayImage = &overlay;
        lnf.overlayOwner = &owner;
        lnf.overlayArea = { 10.0f, 0.0f, 100.0f, 40.0f };
    }

    // The component says whose coordinates the path is in; the canvas stays 100 x 30 whatever its
    // size, so probes must stay within that.
    juce::Image fillRect (const juce::Component* c, juce::Rectangle<float> r, juce::Colour colour)
    {
        juce::Path p;
        p.addRectangle (r);
        return draw (100, 30, [&] (juce::Graphics& g) { lnf.fillInkPath (g, c, p, colour); });
    }

    juce::Image overlay;
    juce::Component owner, holder;
    juce::Label label, outsider;
};

TEST_F (InkOverlay, OverlayShowsWhereThePanelHasIt)
{
    const auto white = juce::Colours::white;
    // Without an overlay the ink keeps its exact colour, with no warm tint. The tint appears only
    // in the registered cases below.
    EXPECT_EQ (fillRect (&label, { 5, 5, 10, 10 }, white).getPixelAt (8, 8), white) << "nothing registered";

    registerOverlay();

    // Label x 5..15 is owner x 45..55 (red half); label x 25..35 is owner x 65..75 (blue half).
    auto image = fillRect (&label, { 5, 5, 10, 10 }, white);
    EXPECT_EQ (image.getPixelAt (8, 8), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (20, 8), juce::Colours::black) << "only inside the path";
    image = fillRect (&label, { 25, 5, 10, 10 }, white);
    EXPECT_EQ (image.getPixelAt (30, 8), juce::Colours::blue);

    // The owner itself: owner x 50..60 is overlay x 20..25 (red), 80..90 is blue.
    EXPECT_EQ (fillRect (&owner, { 50, 5, 10, 10 }, white).getPixelAt (55, 8), juce::Colours::red);
    EXPECT_EQ (fillRect (&owner, { 80, 5, 10, 10 }, white).getPixelAt (85, 8), juce::Colours::blue);

    // The overlay's opacity follows the ink's alpha.
    const auto half = fillRect (&label, { 5, 5, 10, 10 }, white.withAlpha ((juce::uint8) 128)).getPixelAt (8, 8);
    EXPECT_NEAR (half.getRed(), 128 + 64, 3);
    EXPECT_NEAR (half.getGreen(), 0xf3 / 4, 3);
}

// The image pointer is non-null in each case here, but the overlay cannot be placed: no common
// owner, no component, no pixels, or no owner registered. What remains is the tinted colour, not
// pure white.
TEST_F (InkOverlay, OutsideTheOwnerOnlyTheWarmTint)
{
    registerOverlay();
    const auto warm = warmTint (juce::Colours::white);
    ASSERT_EQ (warm.getARGB(), 0xfffff3e6u);

    EXPECT_EQ (fillRect (&outsider, { 5, 5, 10, 10 }, juce::Colours::white).getPixelAt (8, 8), warm);
    EXPECT_EQ (fillRect (nullptr, { 5, 5, 10, 10 }, juce::Colours::white).getPixelAt (8, 8), warm);

    // A default-constructed image is invalid although the pointer to it is not null, so a null
    // check alone would miss this case.
    const juce::Image invalid;
    lnf.overlayImage = &invalid;
    EXPECT_EQ (fillRect (&label, { 5, 5, 10, 10 }, juce::Colours::white).getPixelAt (8, 8), warm);

    // Restores the good image so that only the missing owner is tested, and drops the pointer to
    // the local one.
    lnf.overlayImage = &overlay;
    lnf.overlayOwner = nullptr;
    EXPECT_EQ (fillRect (&label, { 5, 5, 10, 10 }, juce::Colours::white).getPixelAt (8, 8), warm);
}

TEST_F (InkOverlay, InkLabelsPrintThroughTheOverlay)
{
    registerOverlay();

    for (auto* l : { &label, &outsider })
    {
        // The wide bold letters have to cross label x 20, where red turns to blue, or one of the
        // two brightness checks would fail.
        l->setText ("MMMM", juce::dontSendNotification);
        l->setFont (makeBoldFont (24.0f));
        l->setColour (juce::Label::textColourId, juce::Colours::white);
        l->setColour (juce::Label::backgroundColourId, juce::Colours::green); // ink draws no background
        l->getProperties().set (PropertyIds::ink, true);
    }

    // Label x 0..25 lies over the red half, the rest over blue.
    const auto inside = brightest (drawLabel (label));
    EXPECT_GT (inside.red, 200);
    EXPECT_GT (inside.blue, 200);
    // The limit leaves room for glyph edges: where both layers cover half a pixel, 243 x 0.5 x 0.5
    // leaves about 61 of the warm fill's green. A drawn background would show 128 and fail.
    EXPECT_LT (inside.green, 70) << "the warm-white fill is covered by the overlay";

    const auto outside = brightest (drawLabel (outsider));
    EXPECT_EQ (outside.red, 255);
    EXPECT_EQ (outside.green, 0xf3);
    EXPECT_EQ (outside.blue, 0xe6);

    // Disabled ink is drawn at half strength, so green falls from 243 to about 121 over black.
    outsider.setEnabled (false);
    EXPECT_NEAR (brightest (drawLabel (outsider)).green, 0xf3 / 2, 2);

    // Not ink while being edited.
    outsider.setEnabled (true);
    outsider.setEditable (true);
    outsider.showEditor();
    EXPECT_TRUE (sameImage (drawLabel (outsider), drawLabelAsFramework (outsider)));
    outsider.hideEditor (true);

    lnf.overlayImage = nullptr;
}

TEST_F (InkOverlay, InkTextOfNothingDrawsNothing)
{
    // The overlay is registered on purpose: an empty text must not let the image itself show
    // through.
    registerOverlay();
    const auto image = draw (100, 30, [&] (juce::Graphics& g) { lnf.drawInkText (g, &label, {}, makeFont (14.0f), { 0, 0, 100, 30 }, juce::Justification::centred, juce::Colours::white, 1.0f); });
    EXPECT_TRUE (inkBounds (image).isEmpty());
}

//==============================================================================
TEST_F (LookAndFeelLabels, LabelFonts)
{
    juce::Label plain ("plain", "GR");
    plain.setFont (makeBoldFont (11.0f));
    // A label without a special parent keeps the font it was given.
    EXPECT_FLOAT_EQ (lnf.getLabelFont (plain).getHeight(), 11.0f);
    EXPECT_EQ (lnf.getLabelFont (plain).getTypefacePtr(), getBoldTypeface());

    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&lnf);
    slider.setBounds (0, 0, 80, 100);
    // Looked up after the look-and-feel is set, because the slider rebuilds its text box at that
    // point.
    auto* valueBox = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
    ASSERT_NE (valueBox, nullptr);
    // This asks the look-and-feel, which answers 14 for a label inside a slider. The label's own
    // getFont() is a different value, checked as 12.5 in the next test.
    EXPECT_FLOAT_EQ (lnf.getLabelFont (*valueBox).getHeight(), 14.0f);
    EXPECT_EQ (lnf.getLabelFont (*valueBox).getTypefacePtr(), getRegularTypeface());
    slider.setLookAndFeel (nullptr);

    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (lnf.getComboBoxFont (box).getHeight(), 14.5f);
    EXPECT_FLOAT_EQ (lnf.getAlertWindowTitleFont().getHeight(), 16.0f);
    EXPECT_EQ (lnf.getAlertWindowTitleFont().getTypefacePtr(), getBoldTypeface());
    EXPECT_FLOAT_EQ (lnf.getAlertWindowMessageFont().getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (lnf.getAlertWindowFont().getHeight(), 14.0f);
    EXPECT_EQ (lnf.getPopupMenuBorderSize(), 6);
}

TEST_F (LookAndFeelLabels, SliderTextBoxAndLayout)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&lnf);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
    slider.setBounds (0, 0, 100, 120);

    auto* valueBox = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
    ASSERT_NE (valueBox, nullptr);
    EXPECT_FLOAT_EQ (valueBox->getFont().getHeight(), 12.5f);
    EXPECT_EQ (valueBox->findColour (juce::Label::textColourId).getARGB(), 0xff8a8d95u);
    // An ARGB of 0 is fully transparent, so the resting box shows neither outline nor background.
    // The TextEditor colours sit on the label too, which passes them to the editor it opens.
    EXPECT_EQ (valueBox->findColour (juce::Label::outlineColourId).getARGB(), 0u);
    EXPECT_EQ (valueBox->findColour (juce::Label::backgroundColourId).getARGB(), 0u);
    EXPECT_EQ (valueBox->findColour (juce::TextEditor::outlineColourId).getARGB(), 0u);
    EXPECT_EQ (valueBox->findColour (juce::TextEditor::focusedOutlineColourId).getARGB(), 0xff3a3c42u);
    EXPECT_EQ (valueBox->findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xff17181bu);
    EXPECT_EQ (valueBox->findColour (juce::TextEditor::textColourId).getARGB(), 0xfff1efe9u);

    const auto normal = lnf.getSliderLayout (slider);
    EXPECT_NE (normal.sliderBounds, slider.getLocalBounds());
    EXPECT_EQ (normal.textBoxBounds.getHeight(), 20);

    // The slider keeps its size and style, so the property alone explains the change: the slider
    // area grows to the full 100 x 120 while the text box stays where it was, and the two now
    // overlap.
    slider.getProperties().set (PropertyIds::fillUnderText, true);
    const auto filled = lnf.getSliderLayout (slider);
    EXPECT_EQ (filled.sliderBounds, juce::Rectangle<int> (0, 0, 100, 120));
    EXPECT_EQ (filled.textBoxBounds, normal.textBoxBounds);
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (LookAndFeelLabels, AlertWindowsUseThisLookAndFeel)
{
    // An alert window measures itself against a screen; give the process one when it has none.
    EditorTest::ensureDisplay();

    // The call returns a raw pointer that the caller owns. The window is destroyed at the end of
    // the test, before the fixture's lnf that it refers to.
    std::unique_ptr<juce::AlertWindow> window (lnf.createAlertWindow ("Save preset", "A preset with that name already exists.", "Replace", "Cancel", {}, juce::MessageBoxIconType::NoIcon, 2, nullptr));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (&window->getLookAndFeel(), &lnf);

    juce::StringArray texts;

    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            texts.add (button->getButtonText());
            EXPECT_EQ (&button->getLookAndFeel(), &lnf);
            // Child bounds are relative to the window, so they are compared with its local bounds
            // and not its screen position.
            EXPECT_TRUE (window->getLocalBounds().contains (button->getBounds())) << button->getButtonText();
        }

    // Sorted so that the check does not depend on the order in which the buttons were added.
    texts.sort (false);
    EXPECT_EQ (texts.joinIntoString (","), "Cancel,Replace");

    std::unique_ptr<juce::AlertWindow> single (lnf.createAlertWindow ("Note", {}, "OK", {}, {}, juce::MessageBoxIconType::NoIcon, 1, nullptr));
    EXPECT_EQ (single->getNumButtons(), 1);
}
