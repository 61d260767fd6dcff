#include "editor/widgets/SiteLink.h"

#include "editor/panels/ExternalLauncher.h"

juce::URL SiteLink::siteAddress()
{
    return juce::URL (juce::String ("https://") + QUORVEL_SITE_HOST);
}

void SiteLink::mouseUp (const juce::MouseEvent& event)
{
    // Only a release over the logo counts, so a press can still be dragged off to cancel.
    const auto position = event.getPosition();

    if (position.x >= 0 && position.y >= 0 && position.x < getWidth() && position.y < getHeight())
        ExternalLauncher::openUrl (siteAddress());
}
