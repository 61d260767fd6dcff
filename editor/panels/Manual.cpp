/*
 * Picks the installed PDF or, failing that, the web page, and passes it to ExternalLauncher.
 * openManual only supplies the folder to openManualFrom, which decides.
 */
#include "editor/panels/Manual.h"

#include "editor/panels/ExternalLauncher.h"

juce::File manualFileIn (const juce::File& commonApplicationData)
{
    return commonApplicationData.getChildFile ("Zorminta").getChildFile ("Quorvel").getChildFile ("Quorvel Manual.pdf");
}

juce::URL onlineManualAddress()
{
    return juce::URL (juce::String ("https://") + QUORVEL_SITE_HOST + "/manual");
}

ManualOpening openManualFrom (const juce::File& commonApplicationData)
{
    const auto manual = manualFileIn (commonApplicationData);

    // The page stands in only for a missing file: one that exists but can't be opened returns its
    // own path with started false.
    if (manual.existsAsFile())
        return { manual.getFullPathName(), ExternalLauncher::openFile (manual) };

    const auto page = onlineManualAddress();
    return { page.toString (false), ExternalLauncher::openUrl (page) };
}

ManualOpening openManual()
{
    return openManualFrom (juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory));
}
