/*
 * Draws a progress bar on standard error, redrawn in place and finished with a newline on
 * destruction once anything was drawn.
 */
#include "cli_context.h"

#include <unistd.h>

#include <cstdio>

namespace vorlane::sim::cli {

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
    // With total 200 and done 50, 10 of the 40 cells fill.
    const int filled = done * kWidth / total;
    // Skips unchanged widths, yet always draws the final count.
    if (filled == lastWidth && done != total)
        return;
    lastWidth = filled;
    std::fprintf(stderr, "\r%s [%s%s] %d/%d", label.c_str(), std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}

} // namespace vorlane::sim::cli
