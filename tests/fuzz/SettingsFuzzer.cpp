#include "tests/fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = fuzzProcessor(); // first: it points HOME at the run's own folder
    static const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("settings");

    if (! FuzzActions::readSettingsFile (processor, folder, data, size))
        std::abort(); // left in place unread, or non-finite output

    return 0;
}
