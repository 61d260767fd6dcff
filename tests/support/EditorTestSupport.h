#pragma once

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/lookandfeel/MessageBoxes.h"
#include "editor/view/QuorvelView.h"
#include "engine/QuorvelProcessor.h"
#include "tests/support/PumpMessages.h"
#include "tests/support/TempHome.h"

#include <functional>
#include <memory>

namespace EditorTest
{
// Without a screen the framework knows no display, and dialogs that size themselves against
// one would crash; give the process one plain full-HD display.
inline void ensureDisplay()
{
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());

    if (! displays.displays.isEmpty())
        return;

    juce::Displays::Display display;
    display.isMain = true;
    display.totalArea = display.userArea = { 0, 0, 1920, 1080 };
    display.topLeftPhysical = {};
    display.scale = 1.0;
    display.dpi = 96.0;
    displays.displays.add (display);
}

// Captures message boxes instead of opening windows.
struct CapturedMessageBox
{
    juce::MessageBoxOptions options;
    MessageBoxes::Callback callback;
};

class MessageBoxCapture final
{
public:
    MessageBoxCapture()
    {
        MessageBoxes::setHandler ([this] (const juce::MessageBoxOptions& options, MessageBoxes::Callback callback)
                                  { shown.push_back ({ options, std::move (callback) }); });
    }

    ~MessageBoxCapture() { MessageBoxes::setHandler ({}); }

    std::vector<CapturedMessageBox> shown;

private:
    JUCE_DECLARE_NON_COPYABLE (MessageBoxCapture)
};

// A processor with its own empty preset folder.
struct ProcessorFixture
{
    ProcessorFixture() { ensureDisplay(); }

    TempHome home;
    QuorvelProcessor processor;

    void setParameter (const char* id, float plainValue)
    {
        auto* parameter = processor.apvts.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float getParameter (const char* id)
    {
        auto* parameter = processor.apvts.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }
};
} // namespace EditorTest
