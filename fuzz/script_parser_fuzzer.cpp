// Any bytes given as a script are either refused with a ScriptError or parsed; nothing else.
#include "script.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        vorlane::sim::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const vorlane::sim::ScriptError&) {
    }
    return 0;
}
