#include "tests/fuzz/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = fuzzProcessor();
    static auto* reopened = new QuorvelProcessor(); // lives as long as the framework, like the first

    if (! FuzzActions::restoreStateAndReopen (processor, *reopened, data, size))
        std::abort(); // not read back as written, or non-finite output

    return 0;
}
