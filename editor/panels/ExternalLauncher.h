#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Hands web addresses, documents and folders to the system's opener (xdg-open, found on the
// PATH). The path or address reaches it as a single argument, never through a shell, so no
// character in it can change what runs. Tests replace the handlers so that nothing really
// opens.
namespace ExternalLauncher
{
using UrlHandler = std::function<void (const juce::URL&)>;
using FileHandler = std::function<void (const juce::File&)>;

// False when the opener could not be started (not installed, not executable); true once it
// runs (or a test's handler has taken the call). What it then does is its own affair.
bool openUrl (const juce::URL& url);
bool openFile (const juce::File& file);

// An empty handler puts the system's own back.
void setUrlHandler (UrlHandler handler);
void setFileHandler (FileHandler handler);
} // namespace ExternalLauncher
