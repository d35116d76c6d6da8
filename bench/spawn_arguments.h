// The argument and environment arrays posix_spawn takes, built from strings, for the benchmarks that
// time or measure another program.
#pragma once

#include <string>
#include <vector>

namespace vorlane::bench {

// Pointers to each string's characters, then a null pointer. The strings must outlive the array.
std::vector<char*> spawnArray(std::vector<std::string>& strings);

// This process's environment without the variable of that name (NAME, no "="); all of it for an
// empty name.
std::vector<std::string> environmentWithout(const std::string& name);

} // namespace vorlane::bench
