/*
 * Prefers the installed manual on disk and falls back to the web page, handing either to
 * ExternalLauncher so that replaced handlers see both.
 */
#include "editor/panels/Manual.h"

#include "editor/panels/ExternalLauncher.h"

juce::File manualFileIn (const juce::File& commonApplicationData)
{
    return commonApplicationData.getChildFile ("Zorminta").getChildFile ("Quorvel").getChildFile ("Quorvel Manual.pdf");
}

juce::URL onlineManualAddress()
{
    // Starting from a juce::String makes + join text; two plain literals cannot be added.
    return juce::URL (juce::String ("https://") + QUORVEL_SITE_HOST + "/manual");
}

void openManualFrom (const juce::File& commonApplicationData)
{
    const auto manual = manualFileIn (commonApplicationData);

    if (manual.existsAsFile())
        ExternalLauncher::openFile (manual);
    else
        ExternalLauncher::openUrl (onlineManualAddress());
}

void openManual()
{
    openManualFrom (juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory));
}
