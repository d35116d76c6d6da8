/*
 * Runs a per-pixel callback over a rectangle of an 8-bit destination world and splits the rows
 * among threads. The rectangle is clamped to the destination. A source pixel outside the source
 * world, and every source pixel when there is no usable source, reaches the callback as
 * transparent black. The first error any callback returns is kept and returned after all threads
 * have joined.
 */
#include "pixel_iteration.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vorlane::sim {

namespace {

bool walkable(const PF_EffectWorld* world)
{
    // rowbytes must be a whole number of pixels and at least one full row, so that pixelAt can
    // step rows by bytes and pixels by PF_Pixel8.
    return world != nullptr && world->data != nullptr && world->width >= 0 && world->height >= 0 &&
           world->rowbytes % static_cast<A_long>(sizeof(PF_Pixel8)) == 0 &&
           world->rowbytes >= world->width * static_cast<A_long>(sizeof(PF_Pixel8));
}

PF_Pixel8* pixelAt(const PF_EffectWorld* world, A_long x, A_long y)
{
    auto* row = reinterpret_cast<uint8_t*>(world->data) + static_cast<std::ptrdiff_t>(y) * world->rowbytes;
    return reinterpret_cast<PF_Pixel8*>(row) + x;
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
        // right and bottom are clamped from left and top, so a reversed area becomes empty rather
        // than negative.
        bounds.right = std::clamp(area->right, bounds.left, dst->width);
        bounds.bottom = std::clamp(area->bottom, bounds.top, dst->height);
    }
    const A_long rows = bounds.bottom - bounds.top;
    if (rows <= 0 || bounds.right <= bounds.left)
        return PF_Err_NONE;

    std::atomic<PF_Err> firstError{PF_Err_NONE};
    const auto runRows = [&](A_long first, A_long last) {
        for (A_long y = first; y < last; ++y) {
            const bool sourceRow = haveSource && y < src->height;
            for (A_long x = bounds.left; x < bounds.right; ++x) {
                // A fresh transparent pixel for each call, so anything the callback writes into in
                // does not reach the next pixel.
                PF_Pixel8 transparent{0, 0, 0, 0};
                PF_Pixel8* in = sourceRow && x < src->width ? pixelAt(src, x, y) : &transparent;
                const PF_Err err = pixelFunction(refcon, x, y, in, pixelAt(dst, x, y));
                if (err != PF_Err_NONE) {
                    PF_Err none = PF_Err_NONE;
                    // Only the first error stored across threads survives; the failing thread
                    // stops its band, while the others run to the end of theirs.
                    firstError.compare_exchange_strong(none, err);
                    return;
                }
            }
        }
    };

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Never more workers than rows. Band w starts at rows*w/workers, so 10 rows on 4 workers start
    // at 0, 2, 5 and 7.
    const A_long workers = std::min<A_long>(static_cast<A_long>(cores), rows);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers) - 1);
    for (A_long w = 1; w < workers; ++w)
        threads.emplace_back(runRows, bounds.top + rows * w / workers, bounds.top + rows * (w + 1) / workers);
    // The calling thread takes the first band itself.
    runRows(bounds.top, bounds.top + rows / workers);
    for (std::thread& thread : threads)
        thread.join();
    return firstError.load();
}

} // namespace vorlane::sim
