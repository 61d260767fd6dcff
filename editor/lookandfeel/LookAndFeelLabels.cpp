/*
 * Draws labels and the slider's value box. drawLabel picks one of three ways: the slanted name
 * with a star for a modified combo box, ink text, or the framework's own drawing. Ink text becomes
 * a glyph outline that fillInkPath fills and then covers with the matching piece of the overlay
 * image, so that the overlay shows on the letters only. getLabelFont supplies the font for the
 * first two ways, so its rules decide the size there.
 */
#include "editor/lookandfeel/LookAndFeelAncestry.h"
#include "editor/lookandfeel/QuorvelLookAndFeel.h"

namespace
{
// The baseline lies at y = 0, so the glyphs reach up into negative y; the slant and the placing in
// drawModifiedName count on this.
juce::Path textPath (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

// The preset name slanted like italics with a bold star after it, centred in the label.
void drawModifiedName (juce::Graphics& g, juce::Label& label, const juce::Font& font)
{
    const auto height = font.getHeight();

    auto name = textPath (font, label.getText());
    // Shears about the baseline: a point 10 above it has y = -10 and moves 2 to the right, while
    // the baseline itself stays put.
    name.applyTransform (juce::AffineTransform (1.0f, -0.2f, 0.0f, 0.0f, 1.0f, 0.0f));
    const auto nameBounds = name.getBounds();

    auto star = textPath (makeBoldFont (0.72f * height), "*");
    const auto starBounds = star.getBounds();
    // Sets the star's left edge 1.5 right of the slanted name and its top 1 above it. The bounds
    // are taken after the shear, so the star clears the leaning last letter.
    star.applyTransform (juce::AffineTransform::translation (nameBounds.getRight() + 1.5f - starBounds.getX(),
                                                             nameBounds.getY() - 1.0f - starBounds.getY()));

    auto mark = name;
    mark.addPath (star);
    const auto bounds = mark.getBounds();
    // Centres name and star as one shape; subtracting the left bound cancels any offset of the
    // outline from x = 0.
    const auto x = (float) label.getWidth() * 0.5f - bounds.getWidth() * 0.5f - bounds.getX();
    // Uses the font's metrics and not the outline, so the baseline stays the same whichever
    // letters a name has. Height 24, ascent 12 and descent 4 give 12 + 4 = 16.
    const auto baseline = (float) label.getHeight() * 0.5f + (font.getAscent() - font.getDescent()) * 0.5f;

    g.setColour (label.findColour (juce::Label::textColourId));
    g.fillPath (mark, juce::AffineTransform::translation (x, baseline));
}
} // namespace

//==============================================================================
void QuorvelLookAndFeel::fillInkPath (juce::Graphics& g,
                                      const juce::Component* component,
                                      const juce::Path& path,
                                      juce::Colour colour)
{
    // Read before the tint replaces the colour, so the overlay's opacity follows the ink that was
    // asked for.
    const auto alpha = colour.getAlpha();

    if (overlayImage != nullptr)
        colour = warmTint (colour);

    g.setColour (colour);
    g.fillPath (path);

    // Without a usable overlay or a component to place it by, the plain fill above is the whole
    // result.
    if (overlayImage == nullptr || overlayOwner == nullptr || ! overlayImage->isValid() || component == nullptr)
        return;

    // The position is only meaningful for the owner itself or something inside it.
    if (component != overlayOwner && ! overlayOwner->isParentOf (component))
        return;

    // The overlay is given in the owner's coordinates; lay it where the panel really is.
    const auto origin = overlayOwner->getLocalPoint (component, juce::Point<float>());

    // Restores the clip and opacity on return, so that later drawing is not confined to the
    // letters.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (path);
    g.setOpacity ((float) alpha / 255.0f);
    // For a label at (100, 40) in the owner, the area moves by (-100, -40), so neighbouring labels
    // show adjoining parts of one image.
    g.drawImage (*overlayImage, overlayArea.translated (-origin.x, -origin.y), juce::RectanglePlacement::stretchToFit);
}

void QuorvelLookAndFeel::drawInkText (juce::Graphics& g,
                                      const juce::Component* component,
                                      const juce::String& text,
                                      const juce::Font& font,
                                      juce::Rectangle<float> area,
                                      juce::Justification justification,
                                      juce::Colour colour,
                                      float minimumHorizontalScale)
{
    if (text.isEmpty())
        return;

    juce::GlyphArrangement glyphs;
    // Fits the text on one line, squeezing it no further than the minimum scale.
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 1, minimumHorizontalScale);
    juce::Path path;
    glyphs.createPath (path);
    fillInkPath (g, component, path, colour);
}

//==============================================================================
void QuorvelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // During editing the special cases are skipped, so their text is not painted behind the
    // editor.
    if (! label.isBeingEdited())
    {
        auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());

        // The flag is read from the combo box, not from its label, and wins over the ink flag.
        if (box != nullptr && box->getProperties()[PropertyIds::modified])
        {
            drawModifiedName (g, label, getLabelFont (label));
            return;
        }

        if (label.getProperties()[PropertyIds::ink])
        {
            const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat();
            auto colour = label.findColour (juce::Label::textColourId);

            if (! label.isEnabled())
                colour = colour.withMultipliedAlpha (0.5f);

            drawInkText (g, &label, label.getText(), getLabelFont (label), area, label.getJustificationType(), colour, label.getMinimumHorizontalScale());
            return;
        }
    }

    juce::LookAndFeel_V2::drawLabel (g, label);
}

// The order matters: a slider's value box deep inside the audio panel gets 13.5, not 14. A label's
// own font counts only when neither place applies.
juce::Font QuorvelLookAndFeel::getLabelFont (juce::Label& label)
{
    if (isNestedInAudioPanel (label))
        return makeFont (13.5f);

    if (dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr)
        return makeFont (14.0f);

    return label.getFont();
}

//==============================================================================
juce::Label* QuorvelLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* box = juce::LookAndFeel_V4::createSliderTextBox (slider);
    box->setFont (makeFont (12.5f));
    box->setColour (juce::Label::textColourId, secondaryText);
    box->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    box->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    // A label hands its explicit colours to the editor it opens, so these set the look while a
    // value is typed.
    box->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    box->setColour (juce::TextEditor::focusedOutlineColourId, FixedColours::textBoxFocusedOutline);
    box->setColour (juce::TextEditor::backgroundColourId, windowBackgroundColours.dark);
    box->setColour (juce::TextEditor::textColourId, primaryTextColours.dark);
    return box;
}

juce::Slider::SliderLayout QuorvelLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto layout = juce::LookAndFeel_V2::getSliderLayout (slider);

    // Lets the knob be drawn under its value box.
    if (slider.getProperties()[PropertyIds::fillUnderText])
        layout.sliderBounds = slider.getLocalBounds();

    // The text box bounds are left as the framework laid them out.
    return layout;
}
