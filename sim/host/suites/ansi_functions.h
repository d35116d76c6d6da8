// The host's sprintf and strcpy, shared by the ANSI suite and the input record's callbacks.
#pragma once

#include "accounting/host_functions.h"
#include "pf_basic.h"

#include <cstdarg>

namespace vorlane::sim {

// Formats into buffer, writing at most a message buffer's worth (the only buffer an effect hands
// to sprintf), and records the call as that host function.
A_long hostFormat(HostFunction function, A_char* buffer, const A_char* format, va_list arguments);

// Copies at most a parameter name's worth (the only buffer an effect hands to strcpy).
A_char* hostCopy(HostFunction function, A_char* dest, const A_char* src);

} // namespace vorlane::sim
