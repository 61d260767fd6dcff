#include "editor/view/QuorvelEditor.h"

#include "engine/QuorvelProcessor.h"

QuorvelEditor::QuorvelEditor (QuorvelProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      processor (processorToUse),
      view (processorToUse)
{
    const auto scale = juce::jlimit (minimumScale, maximumScale, processor.editorScale.load());

    // paint fills every pixel, so what lies under the editor is never painted for it.
    setOpaque (true);
    setLookAndFeel (&view.getViewLookAndFeel());
    addAndMakeVisible (view);

    setResizable (true, false);
    setResizeLimits (juce::roundToInt (minimumScale * (float) QuorvelView::designWidth),
                     juce::roundToInt (minimumScale * (float) QuorvelView::designHeight),
                     juce::roundToInt (maximumScale * (float) QuorvelView::designWidth),
                     juce::roundToInt (maximumScale * (float) QuorvelView::designHeight));

    if (auto* sizeConstrainer = getConstrainer())
        sizeConstrainer->setFixedAspectRatio ((double) QuorvelView::designWidth / (double) QuorvelView::designHeight);

    cornerResizer = std::make_unique<juce::ResizableCornerComponent> (this, getConstrainer());
    addAndMakeVisible (*cornerResizer);

    const auto sizeBefore = getBounds();
    setSize (juce::roundToInt (scale * (float) QuorvelView::designWidth),
             juce::roundToInt (scale * (float) QuorvelView::designHeight));

    // At the smallest scale the resize limits already gave the editor its size, and the corner
    // resizer made since then still needs placing.
    if (getBounds() == sizeBefore)
        resized();
}

QuorvelEditor::~QuorvelEditor()
{
    stopTimer();
    // The look and feel belongs to view, so it must be detached here, before the members are
    // destroyed.
    setLookAndFeel (nullptr);
}

void QuorvelEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff131315));
}

void QuorvelEditor::resized()
{
    // The view is always laid out at its design size; only its transform follows the window.
    const auto scale = (float) getWidth() / (float) QuorvelView::designWidth;
    view.setTransform (juce::AffineTransform::scale (scale));
    processor.editorScale.store (scale);

    // resized() can run from the constructor before the corner resizer exists.
    if (cornerResizer != nullptr)
        cornerResizer->setBounds (getWidth() - 30, getHeight() - 30, 30, 30);

    // Each resize restarts the countdown, so a drag leads to one render scale update after it
    // pauses.
    startTimer (300);
}

void QuorvelEditor::timerCallback()
{
    stopTimer();
    view.updateRenderScale ((float) getWidth() / (float) QuorvelView::designWidth);
}

void QuorvelEditor::parentHierarchyChanged()
{
    if (optionsButtonHidden || ! QuorvelView::isStandaloneApplication())
        return;

    // Without a document window yet, the flag stays false and the next hierarchy change tries
    // again.
    if (! hideOptionsButtons (*this))
        return;

    optionsButtonHidden = true;

    // The window may add its button after we were placed in it; hide it once more later.
    juce::MessageManager::callAsync ([safeEditor = juce::Component::SafePointer<QuorvelEditor> (this)]
                                     {
                                         if (safeEditor != nullptr)
                                             hideOptionsButtons (*safeEditor); });
}

// True means that a document window was found, even if it held no such button yet; the delayed
// second call covers a button added later.
bool QuorvelEditor::hideOptionsButtons (juce::Component& component)
{
    auto* window = dynamic_cast<juce::DocumentWindow*> (component.getTopLevelComponent());

    if (window == nullptr)
        return false;

    for (auto* child : window->getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr && child->getName() == "Options")
            child->setVisible (false);

    return true;
}
