#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Hands web addresses and documents to the system's default handlers. Tests replace the
// handlers so that nothing really opens.
namespace ExternalLauncher
{
using UrlHandler = std::function<void (const juce::URL&)>;
using FileHandler = std::function<void (const juce::File&)>;

void openUrl (const juce::URL& url);
void openFile (const juce::File& file);

// An empty handler puts the system's own back.
void setUrlHandler (UrlHandler handler);
void setFileHandler (FileHandler handler);
} // namespace ExternalLauncher
