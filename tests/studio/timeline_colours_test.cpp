// The timeline strip's colours: every frame of a short composition, and of a long one as many as a
// strip can show, spread evenly over it, so that what they cost does not grow with its length.
#include "timeline_colours.h"

#include "assembly/host.h"
#include "build_paths.h"
#include "model/apply_effect.h"
#include "streams/expression_chain.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorlane::studio {
namespace {

TEST(TimelineColours, EveryFrameOfAShortCompositionAndAnEvenSampleOfALongOne)
{
    sim::Host host(vorlane::test::kModulePath);
    const sim::ApplyResult applied = sim::applyEffect(host);
    ASSERT_EQ(applied.failure(), nullptr);
    sim::Instance& instance = *applied.instance;
    const int colour = instance.streams().indexOf("Temp Color");
    constexpr double fps = 30.0;
    for (const int frames : {1, 150, kMostTimelineSamples, 100000}) {
        const std::vector<PF_Pixel> colours = frameColours(instance, fps, frames);
        const int samples = std::min(frames, kMostTimelineSamples);
        ASSERT_EQ(colours.size(), static_cast<size_t>(samples)) << frames << " frames";
        EXPECT_EQ(sampledFrame(0, samples, frames), 0);
        EXPECT_EQ(sampledFrame(samples, samples, frames), frames) << "the samples end with the composition";
        for (const int sample : {0, samples / 3, samples - 1}) {
            const int frame = sampledFrame(sample, samples, frames);
            EXPECT_LE(sampledFrame(sample, samples, frames), sampledFrame(sample + 1, samples, frames));
            const PF_Pixel expected = instance.expressions().valueAt(colour, sim::toHostTime(frame / fps)).u.cd.value;
            const PF_Pixel& got = colours[static_cast<size_t>(sample)];
            EXPECT_TRUE(got.red == expected.red && got.green == expected.green && got.blue == expected.blue)
                << "sample " << sample << " of " << frames << " frames, at frame " << frame;
        }
    }
    EXPECT_TRUE(instance.expressions().takeErrors().empty());
}

} // namespace
} // namespace vorlane::studio
