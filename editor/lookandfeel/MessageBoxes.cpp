/*
 * Passes each message box, with its callback, to a replaceable handler or else to the framework.
 */
#include "editor/lookandfeel/MessageBoxes.h"

namespace MessageBoxes
{
namespace
{
    Handler& currentHandler()
    {
        // Made on first use, so it is ready even during static initialisation.
        static Handler handler;
        return handler;
    }
} // namespace

void show (const juce::MessageBoxOptions& options, Callback callback)
{
    if (auto& handler = currentHandler())
        handler (options, std::move (callback));
    else
        juce::AlertWindow::showAsync (options, std::move (callback));
}

void setHandler (Handler handler)
{
    currentHandler() = std::move (handler);
}
} // namespace MessageBoxes
