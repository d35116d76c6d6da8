#include "ansi_functions.h"

#include "host.h"
#include "host_call.h"

#include <cstdio>
#include <cstring>

namespace vorlane::sim {

namespace {
constexpr size_t kMessageBufferSize = PF_MAX_EFFECT_MSG_LEN + 1;
constexpr size_t kNameBufferSize = PF_MAX_EFFECT_PARAM_NAME_LEN + 1;
} // namespace

A_long hostFormat(const char* callName, A_char* buffer, const A_char* format, va_list arguments)
{
    Host& host = Host::current();
    HostCallScope call(host, callName, format != nullptr ? std::string("format=\"") + format + "\"" : "");
    if (call.injected() || buffer == nullptr || format == nullptr)
        return -1;
    const int written = std::vsnprintf(buffer, kMessageBufferSize, format, arguments);
    call.addArgument(std::string("text=\"") + buffer + "\"");
    return written;
}

A_char* hostCopy(const char* callName, A_char* dest, const A_char* src)
{
    Host& host = Host::current();
    HostCallScope call(host, callName);
    if (call.injected() || dest == nullptr || src == nullptr)
        return dest;
    const size_t length = strnlen(src, kNameBufferSize - 1);
    std::memcpy(dest, src, length);
    dest[length] = '\0';
    call.addArgument(std::string("\"") + dest + "\"");
    return dest;
}

} // namespace vorlane::sim
