#include "cli_context.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

namespace vorlane::sim::cli {

std::string defaultModulePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "Vorlane.so";
    std::string executable(path, static_cast<size_t>(length));
    const auto slash = executable.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : executable.substr(0, slash);
    return folder + "/../lib/Vorlane.so";
}

ProgressBar::ProgressBar(std::string text, int count) : label(std::move(text)), total(count), shown(isatty(2) != 0)
{
}

ProgressBar::~ProgressBar()
{
    if (shown && lastWidth >= 0)
        std::fputs("\n", stderr);
}

void ProgressBar::advance(int done)
{
    if (!shown || total <= 0)
        return;
    constexpr int kWidth = 40;
    const int filled = done * kWidth / total;
    if (filled == lastWidth && done != total)
        return;
    lastWidth = filled;
    std::fprintf(stderr, "\r%s [%s%s] %d/%d", label.c_str(), std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}

} // namespace vorlane::sim::cli
