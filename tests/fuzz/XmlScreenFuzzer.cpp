/*
 * Puts each input through the screen, and accepted text through the parser.
 */
#include "tests/fuzz/FuzzActions.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzActions::screenThenParse (data, size);
    return 0;
}
