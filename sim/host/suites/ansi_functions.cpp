/*
 * Formats and copies text for both the ANSI suite and the input record's ANSI callbacks, which
 * differ only in the HostFunction they record. Each call opens a HostCallScope, returns early on
 * an injected failure or a null pointer, and logs the resulting text.
 */
#include "suites/ansi_functions.h"

#include "model/host_call.h"
#include "model/host_core.h"

#include <cstdio>
#include <cstring>

namespace vorlane::sim {

namespace {
constexpr size_t kMessageBufferSize = PF_MAX_EFFECT_MSG_LEN + 1;
constexpr size_t kNameBufferSize = PF_MAX_EFFECT_PARAM_NAME_LEN + 1;
} // namespace

A_long hostFormat(HostFunction function, A_char* buffer, const A_char* format, va_list arguments)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, function, format != nullptr ? std::string("format=\"") + format + "\"" : "");
    if (call.injected() || buffer == nullptr || format == nullptr)
        return -1;
    // vsnprintf returns the length the whole text would need, so written can exceed what fits in
    // buffer when the text was cut.
    const int written = std::vsnprintf(buffer, kMessageBufferSize, format, arguments);
    call.addArgument(std::string("text=\"") + buffer + "\"");
    return written;
}

A_char* hostCopy(HostFunction function, A_char* dest, const A_char* src)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, function);
    if (call.injected() || dest == nullptr || src == nullptr)
        return dest;
    // A longer src is cut one short of the name buffer, which leaves room for the terminator
    // written next.
    const size_t length = strnlen(src, kNameBufferSize - 1);
    std::memcpy(dest, src, length);
    dest[length] = '\0';
    call.addArgument(std::string("\"") + dest + "\"");
    return dest;
}

} // namespace vorlane::sim
