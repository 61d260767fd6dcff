#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Shows the editor's message boxes as separate windows. Tests replace the handler so that
// no window is opened and the answer can be given directly.
namespace MessageBoxes
{
using Callback = std::function<void (int)>;
using Handler = std::function<void (const juce::MessageBoxOptions&, Callback)>;

void show (const juce::MessageBoxOptions& options, Callback callback);

// An empty handler puts the framework's alert window back.
void setHandler (Handler handler);
} // namespace MessageBoxes
