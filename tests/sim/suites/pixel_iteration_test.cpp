// The host's pixel iteration: every pixel of the area once, with its own place and source pixel,
// across row widths that end inside and at the edge of the loop's groups of calls, and a pixel
// function's error ending the iteration where it was returned.
#include "model/layer.h"
#include "suites/pixel_iteration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace vorlane::sim::test {
namespace {

// An error code that recordVisit returns from the single pixel named by stopAt; the second test
// expects iteratePixels to return exactly this value.
constexpr PF_Err kStop = 4242;

// What a pixel function saw: the calls per destination pixel, and any call that did not match
// the pixel it was made for.
struct Visits {
    // Copies of the two worlds, which recordVisit uses to work out which source and destination
    // pixel each call should have been handed.
    PF_EffectWorld src{};
    PF_EffectWorld dst{};
    int width = 0;
    // One counter per destination pixel, stored row by row and reached through at(); the counters
    // are atomic so that counts stay whole even if calls arrive together.
    std::unique_ptr<std::atomic<int>[]> calls;
    std::atomic<int> mismatches{0};
    // The pixel whose call returns kStop, if any.
    std::optional<std::pair<A_long, A_long>> stopAt;

    // Sizes the counters to the destination's width times its height, all starting at zero; for a
    // 35 x 24 destination that is 840 counters.
    Visits(const PF_EffectWorld& source, const PF_EffectWorld& destination)
        : src(source),
          dst(destination),
          width(destination.width),
          calls(std::make_unique<std::atomic<int>[]>(static_cast<size_t>(destination.width) * destination.height))
    {
    }
    // No bounds check is made, so callers must pass a place inside the destination, as recordVisit
    // confirms before it calls this.
    std::atomic<int>& at(A_long x, A_long y) { return calls[static_cast<size_t>(y) * width + x]; }
};

// Steps y rows by rowbytes, counted in bytes so that padding at row ends is skipped, then x whole
// pixels along the row.
PF_Pixel8* pixelOf(const PF_EffectWorld& world, A_long x, A_long y)
{
    return reinterpret_cast<PF_Pixel8*>(reinterpret_cast<uint8_t*>(world.data) +
                                        static_cast<ptrdiff_t>(y) * world.rowbytes) +
           x;
}

PF_Err recordVisit(void* refcon, A_long x, A_long y, PF_Pixel8* in, PF_Pixel8* out)
{
    auto& visits = *static_cast<Visits*>(refcon);
    // A place outside the destination counts as a mismatch and returns early, so at() is never
    // indexed outside its array.
    if (x < 0 || y < 0 || x >= visits.dst.width || y >= visits.dst.height) {
        ++visits.mismatches;
        return PF_Err_NONE;
    }
    // Inside the source, the input must be the source's own pixel at that place; past the source's
    // edge it must be a pixel of all zeros.
    const bool inSource = x < visits.src.width && y < visits.src.height;
    const bool rightInput =
        inSource ? in == pixelOf(visits.src, x, y) : in->alpha == 0 && in->red == 0 && in->green == 0 && in->blue == 0;
    if (out != pixelOf(visits.dst, x, y) || !rightInput)
        ++visits.mismatches;
    ++visits.at(x, y);
    // The stop is returned before out is written, so the stopped pixel's alpha stays 0.
    if (visits.stopAt && *visits.stopAt == std::make_pair(x, y))
        return kStop;
    // Alpha 1 marks the destination pixel as written, so the first test can check that every
    // called pixel was also written.
    out->alpha = 1;
    return PF_Err_NONE;
}

struct IterationCase {
    const char* what;
    int width, height, padding;
    int sourceWidth, sourceHeight;
    std::optional<PF_Rect> area;
    PF_Rect expected; // the pixels called, left, top, right, bottom
};

TEST(PixelIteration, EveryPixelOfTheAreaOnceWithItsOwnPlaceAndSource)
{
    // Widths 15, 16, 17 and 33 fall one short of, exactly on, and past the loop's groups. An area
    // over the edges is clipped to the destination, and an area whose left equals its right calls
    // no pixel.
    const IterationCase cases[] = {
        {"one pixel", 1, 1, 0, 1, 1, std::nullopt, {0, 0, 1, 1}},
        {"a row one short of a group", 15, 3, 0, 15, 3, std::nullopt, {0, 0, 15, 3}},
        {"a row of one group", 16, 9, 0, 16, 9, std::nullopt, {0, 0, 16, 9}},
        {"a row one past a group", 17, 17, 2, 17, 17, std::nullopt, {0, 0, 17, 17}},
        {"rows of two groups and one, over many bands", 33, 41, 5, 33, 41, std::nullopt, {0, 0, 33, 41}},
        {"an area inside", 40, 30, 0, 40, 30, PF_Rect{3, 5, 37, 22}, {3, 5, 37, 22}},
        {"an area over the edges", 20, 12, 1, 20, 12, PF_Rect{-4, -2, 25, 30}, {0, 0, 20, 12}},
        {"an empty area", 20, 12, 0, 20, 12, PF_Rect{5, 5, 5, 9}, {0, 0, 0, 0}},
        {"a source narrower and shorter", 35, 20, 0, 18, 11, std::nullopt, {0, 0, 35, 20}},
        {"an area reaching past the source", 35, 20, 3, 9, 20, PF_Rect{4, 2, 30, 19}, {4, 2, 30, 19}},
    };
    for (const IterationCase& c : cases) {
        SCOPED_TRACE(c.what);
        Layer source = makeDefaultLayer(c.sourceWidth, c.sourceHeight);
        Layer destination(c.width, c.height, c.padding);
        PF_EffectWorld src = source.def();
        PF_EffectWorld dst = destination.def();
        Visits visits(src, dst);
        // A null area means the whole destination.
        const PF_Rect* area = c.area ? &*c.area : nullptr;
        ASSERT_EQ(iteratePixels(&src, area, &visits, recordVisit, &dst), PF_Err_NONE);
        EXPECT_EQ(visits.mismatches.load(), 0);
        // Every destination pixel is checked, not only the expected area, so a stray call or write
        // outside it also fails.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inArea =
                    x >= c.expected.left && x < c.expected.right && y >= c.expected.top && y < c.expected.bottom;
                ASSERT_EQ(visits.at(x, y).load(), inArea ? 1 : 0) << "pixel " << x << ", " << y;
                ASSERT_EQ(destination.at(x, y).alpha, inArea ? 1 : 0) << "pixel " << x << ", " << y;
            }
    }
}

TEST(PixelIteration, APixelFunctionsErrorIsReturnedAndEndsItsRowThere)
{
    // Places inside the first group of calls, at its ends, in a later group and in the row's tail.
    const struct {
        A_long x, y;
    } stops[] = {{0, 0}, {1, 4}, {7, 9}, {15, 20}, {16, 3}, {30, 12}, {33, 17}, {34, 0}};
    // The stops sit at x values from 0 to 34 in a 35-pixel row, and only the stop's own row is
    // checked.
    for (const auto& stop : stops) {
        SCOPED_TRACE("stop at " + std::to_string(stop.x) + ", " + std::to_string(stop.y));
        Layer source = makeDefaultLayer(35, 24);
        Layer destination(35, 24);
        PF_EffectWorld src = source.def();
        PF_EffectWorld dst = destination.def();
        Visits visits(src, dst);
        visits.stopAt = std::make_pair(stop.x, stop.y);
        EXPECT_EQ(iteratePixels(&src, nullptr, &visits, recordVisit, &dst), kStop);
        EXPECT_EQ(visits.at(stop.x, stop.y).load(), 1);
        for (A_long x = 0; x < stop.x; ++x)
            EXPECT_EQ(visits.at(x, stop.y).load(), 1) << "pixel " << x;
        for (A_long x = stop.x + 1; x < 35; ++x)
            EXPECT_EQ(visits.at(x, stop.y).load(), 0) << "pixel " << x;
        // Still 0, because recordVisit returned kStop before writing alpha.
        EXPECT_EQ(destination.at(stop.x, stop.y).alpha, 0);
    }
}

TEST(PixelIteration, ADestinationThatCannotBeWalkedOrNoFunctionIsRefused)
{
    Layer layer(8, 4);
    const PF_EffectWorld good = layer.def();
    PF_EffectWorld noData = good;
    noData.data = nullptr;
    PF_EffectWorld shortRows = good;
    // Four bytes fewer per row than the good world.
    shortRows.rowbytes = good.rowbytes - 4;
    PF_EffectWorld oddRows = good;
    // Two bytes more per row, which is not a whole number of pixels.
    oddRows.rowbytes = good.rowbytes + 2;
    PF_EffectWorld valid = good;
    const struct {
        const char* what;
        PF_EffectWorld* dst;
        PF_IteratePixel8Func function;
    } cases[] = {
        {"no destination", nullptr, recordVisit},
        {"no pixels", &noData, recordVisit},
        {"rows shorter than the width", &shortRows, recordVisit},
        {"rows not whole pixels", &oddRows, recordVisit},
        {"no pixel function", &valid, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Visits visits(good, good);
        EXPECT_EQ(iteratePixels(&good, nullptr, &visits, c.function, c.dst), PF_Err_BAD_CALLBACK_PARAM);
        // Zero calls shows the destination is refused before any pixel function runs.
        EXPECT_EQ(visits.at(0, 0).load(), 0);
    }
}

} // namespace
} // namespace vorlane::sim::test
