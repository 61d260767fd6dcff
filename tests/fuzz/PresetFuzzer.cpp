/*
 * Loads each input as a preset file and aborts on non-finite output.
 */
#include "tests/fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (! FuzzActions::loadPresetFile (fuzzProcessor(), data, size))
        std::abort(); // non-finite output

    return 0;
}
