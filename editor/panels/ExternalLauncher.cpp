/*
 * Routes each open request through a replaceable process-wide handler, falling back to JUCE's own
 * launch call while none is set.
 */
#include "editor/panels/ExternalLauncher.h"

namespace ExternalLauncher
{
namespace
{
    UrlHandler& urlHandler()
    {
        // Built empty on first use and returned by reference, so the setter and openUrl work on
        // the same object.
        static UrlHandler handler;
        return handler;
    }

    FileHandler& fileHandler()
    {
        static FileHandler handler;
        return handler;
    }
} // namespace

void openUrl (const juce::URL& url)
{
    if (auto& handler = urlHandler())
        handler (url);
    else
        url.launchInDefaultBrowser();
}

void openFile (const juce::File& file)
{
    if (auto& handler = fileHandler())
        handler (file);
    else
        file.startAsProcess();
}

void setUrlHandler (UrlHandler handler)
{
    urlHandler() = std::move (handler);
}

void setFileHandler (FileHandler handler)
{
    fileHandler() = std::move (handler);
}
} // namespace ExternalLauncher
