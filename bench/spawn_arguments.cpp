/*
 * Builds posix_spawn's null-terminated pointer arrays from strings, and copies the environment
 * without one variable.
 */
#include "spawn_arguments.h"

#include <cstring>

extern char** environ;

namespace vorlane::bench {

std::vector<char*> spawnArray(std::vector<std::string>& strings)
{
    std::vector<char*> array;
    for (std::string& text : strings)
        array.push_back(text.data());
    array.push_back(nullptr);
    return array;
}

std::vector<std::string> environmentWithout(const std::string& name)
{
    // Matching NAME= rather than NAME keeps variables that merely begin with the name, such as
    // PATHX when PATH is removed.
    const std::string prefix = name + "=";
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, prefix.c_str(), prefix.size()) != 0)
            environment.emplace_back(*variable);
    return environment;
}

} // namespace vorlane::bench
