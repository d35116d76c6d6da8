#include "suites/pixel_iteration.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vorlane::sim {

namespace {

bool walkable(const PF_EffectWorld* world)
{
    return world != nullptr && world->data != nullptr && world->width >= 0 && world->height >= 0 &&
           world->rowbytes % static_cast<A_long>(sizeof(PF_Pixel8)) == 0 &&
           world->rowbytes >= world->width * static_cast<A_long>(sizeof(PF_Pixel8));
}

PF_Pixel8* pixelAt(const PF_EffectWorld* world, A_long x, A_long y)
{
    auto* row = reinterpret_cast<uint8_t*>(world->data) + static_cast<std::ptrdiff_t>(y) * world->rowbytes;
    return reinterpret_cast<PF_Pixel8*>(row) + x;
}

// The pixels of row y from left up to right, whose source and destination pixels run on from in
// and out. Nothing but the call itself happens per pixel. The calls go sixteen to a turn of the
// loop: a call and its return are two jumps the processor cannot avoid, and the loop's own jump
// back, made once per pixel, would be a third. Kept apart and aligned, so that where the rest of
// the program's code lies does not decide how fast this loop runs.
__attribute__((noinline, aligned(64))) PF_Err runSpan(void* refcon, PF_IteratePixel8Func pixelFunction, A_long y,
                                                      A_long left, A_long right, PF_Pixel8* in, PF_Pixel8* out)
{
    constexpr A_long kPixelsPerTurn = 16;
    A_long x = left;
    for (; right - x >= kPixelsPerTurn; x += kPixelsPerTurn, in += kPixelsPerTurn, out += kPixelsPerTurn) {
#pragma GCC unroll 16
        for (A_long i = 0; i < kPixelsPerTurn; ++i)
            if (const PF_Err err = pixelFunction(refcon, x + i, y, in + i, out + i); err != PF_Err_NONE)
                return err;
    }
    for (; x < right; ++x, ++in, ++out)
        if (const PF_Err err = pixelFunction(refcon, x, y, in, out); err != PF_Err_NONE)
            return err;
    return PF_Err_NONE;
}

// The pixels of row y from left up to right that lie beyond the source: each gets a transparent
// pixel of its own, since a pixel function may write to its input.
PF_Err runSpanWithoutSource(void* refcon, PF_IteratePixel8Func pixelFunction, A_long y, A_long left, A_long right,
                            PF_Pixel8* out)
{
    for (A_long x = left; x < right; ++x, ++out) {
        PF_Pixel8 transparent{0, 0, 0, 0};
        if (const PF_Err err = pixelFunction(refcon, x, y, &transparent, out); err != PF_Err_NONE)
            return err;
    }
    return PF_Err_NONE;
}

} // namespace

PF_Err iteratePixels(const PF_EffectWorld* src, const PF_Rect* area, void* refcon, PF_IteratePixel8Func pixelFunction,
                     PF_EffectWorld* dst)
{
    if (!walkable(dst) || pixelFunction == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    const bool haveSource = walkable(src);

    PF_Rect bounds{0, 0, dst->width, dst->height};
    if (area != nullptr) {
        bounds.left = std::clamp(area->left, 0, dst->width);
        bounds.top = std::clamp(area->top, 0, dst->height);
        bounds.right = std::clamp(area->right, bounds.left, dst->width);
        bounds.bottom = std::clamp(area->bottom, bounds.top, dst->height);
    }
    const A_long rows = bounds.bottom - bounds.top;
    if (rows <= 0 || bounds.right <= bounds.left)
        return PF_Err_NONE;

    // Rows go out in bands to whichever thread asks next, so that a core busy with other work
    // holds up one band at most. After an error no more bands go out.
    constexpr A_long kBandRows = 8;
    std::atomic<A_long> nextRow{bounds.top};
    std::atomic<PF_Err> firstError{PF_Err_NONE};
    const auto runBands = [&] {
        while (firstError.load(std::memory_order_relaxed) == PF_Err_NONE) {
            const A_long first = nextRow.fetch_add(kBandRows, std::memory_order_relaxed);
            if (first >= bounds.bottom)
                return;
            for (A_long y = first; y < std::min(first + kBandRows, bounds.bottom); ++y) {
                // The row's pixels with a source pixel come first, then those beyond the source.
                A_long sourceEnd = bounds.left;
                if (haveSource && y < src->height)
                    sourceEnd = std::clamp(src->width, bounds.left, bounds.right);
                PF_Pixel8* out = pixelAt(dst, bounds.left, y);
                PF_Err err = PF_Err_NONE;
                if (sourceEnd > bounds.left)
                    err = runSpan(refcon, pixelFunction, y, bounds.left, sourceEnd, pixelAt(src, bounds.left, y), out);
                if (err == PF_Err_NONE && sourceEnd < bounds.right)
                    err = runSpanWithoutSource(refcon, pixelFunction, y, sourceEnd, bounds.right,
                                               out + (sourceEnd - bounds.left));
                if (err != PF_Err_NONE) {
                    PF_Err none = PF_Err_NONE;
                    firstError.compare_exchange_strong(none, err);
                    return;
                }
            }
        }
    };

    // Asking for the number of cores reads a system file each time; it is asked once.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const A_long workers = std::min<A_long>(static_cast<A_long>(cores), (rows + kBandRows - 1) / kBandRows);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers) - 1);
    for (A_long w = 1; w < workers; ++w)
        threads.emplace_back(runBands);
    runBands();
    for (std::thread& thread : threads)
        thread.join();
    return firstError.load();
}

} // namespace vorlane::sim
