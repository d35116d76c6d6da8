// Level 7: frames do not depend on the thread, the order or the layer's memory layout, and the
// input layer is never written.
#include "assembly/host.h"
#include "model/layer.h"
#include "scenarios.h"
#include "validation.h"

#include <numeric>
#include <random>
#include <thread>

namespace vorlane::sim {

namespace {

// Each run covers 16 frames; frameTime spaces them an eighth of a second apart, so frame 12
// renders at 1.5 s and the set spans 0 to 1.875 s.
constexpr int kFrames = 16;
constexpr int kThreads = 4;

double frameTime(int frame)
{
    return frame / 8.0;
}

// Renders the frames with a fresh host and instance; the same module gives the same frames.
std::vector<Layer> renderSequence(const std::string& modulePath, const std::vector<int>& frames, const Layer& input)
{
    Host host(modulePath);
    Instance& instance = applyForCheck(host);
    // Every run fixes Seed at 321, so runs on separate hosts are expected to give identical
    // pixels.
    instance.setParam(instance.streams().indexOf("Seed"), ParamValue::ofNumber(321));
    // Sized by kFrames and indexed by frame number, so a shuffled list fills the same slots as
    // inOrder; each frame must lie in 0..15.
    std::vector<Layer> out(static_cast<size_t>(kFrames));
    // Renders read this copy, so comparing it with input after the last frame catches a write made
    // during any frame.
    Layer source = input;
    for (int frame : frames) {
        Layer output(input.width(), input.height());
        const CommandOutcome outcome = instance.render(frameTime(frame), source, output);
        require(outcome.code == PF_Err_NONE, "Render failed with " + std::to_string(outcome.code));
        out[static_cast<size_t>(frame)] = output;
    }
    require(source.samePixels(input), "Render wrote into the input layer");
    return out;
}

std::vector<int> inOrder()
{
    std::vector<int> frames(kFrames);
    std::iota(frames.begin(), frames.end(), 0);
    return frames;
}

void threadedEqualsSequential(CheckContext& context)
{
    const Layer input = makeDefaultLayer(120, 68);
    // The reference frames are rendered on this thread before any worker starts.
    const std::vector<Layer> expected = renderSequence(context.options.modulePath, inOrder(), input);
    std::vector<std::vector<Layer>> results(kThreads);
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // An exception escaping a std::thread would call std::terminate, so each worker
            // records its message in its own slot instead.
            try {
                results[t] = renderSequence(context.options.modulePath, inOrder(), input);
            } catch (const std::exception& error) {
                failures[t] = error.what();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        // Failures are checked first: a failed worker leaves results[t] empty, and indexing its
        // frames would go out of range.
        require(failures[t].empty(), "thread " + std::to_string(t) + ": " + failures[t]);
        for (int f = 0; f < kFrames; ++f)
            require(results[t][f].samePixels(expected[f]),
                    "thread " + std::to_string(t) + " rendered frame " + std::to_string(f) + " differently");
    }
    context.figures = std::to_string(kThreads) + " threads x " + std::to_string(kFrames) + " frames";
}

void shuffledEqualsSequence(CheckContext& context)
{
    const Layer input = makeDefaultLayer(64, 36);
    const std::vector<Layer> expected = renderSequence(context.options.modulePath, inOrder(), input);
    std::vector<int> shuffled = inOrder();
    // Seeded from context.seed, so a failing order comes back when the check is rerun with the
    // same seed.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(static_cast<uint32_t>(context.seed)));
    const std::vector<Layer> got = renderSequence(context.options.modulePath, shuffled, input);
    for (int f = 0; f < kFrames; ++f)
        require(got[f].samePixels(expected[f]), "frame " + std::to_string(f) + " differs");
}

// One size of layer, with `padding` bytes after each row.
struct OddSize {
    int width, height, padding;
};

// A layer of the size whose alpha differs from pixel to pixel.
Layer alphaPattern(const OddSize& size)
{
    Layer input(size.width, size.height, size.padding);
    // Alpha is (x*37 + y*11) mod 256, with red, green and blue fixed at 9; pixel (2, 1) gets 85,
    // so neighbours differ and a misplaced row shows up as wrong alpha.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            input.at(x, y) = PF_Pixel{static_cast<A_u_char>((x * 37 + y * 11) & 0xFF), 9, 9, 9};
    return input;
}

void oddSizesAndPaddedRows(CheckContext& context)
{
    Host host(context.options.modulePath);
    Instance& instance = applyForCheck(host);
    // Single pixels, single rows and columns, and rows padded by 5 and 1 bytes, amounts that are
    // not whole four-byte pixels.
    const OddSize sizes[] = {{1, 1, 0}, {7, 3, 0}, {13, 1, 0}, {1, 9, 0}, {33, 17, 5}, {8, 8, 1}};
    for (const OddSize& size : sizes) {
        Layer input = alphaPattern(size);
        const Layer untouched = input;
        Layer output(size.width, size.height, size.padding);
        const CommandOutcome outcome = instance.render(0.25, input, output);
        const std::string where = std::to_string(size.width) + " x " + std::to_string(size.height) + " padded by " +
                                  std::to_string(size.padding);
        require(outcome.code == PF_Err_NONE, where + ": Render failed");
        require(input.samePixels(untouched), where + ": the input layer was written");
        // The output must be one colour, so each pixel's red, green and blue are compared with
        // those at (0, 0), while its alpha must equal the input's alpha at the same place.
        const PF_Pixel first = output.at(0, 0);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const PF_Pixel& p = output.at(x, y);
                require(p.alpha == input.at(x, y).alpha, where + ": alpha not kept");
                require(p.red == first.red && p.green == first.green && p.blue == first.blue,
                        where + ": not one flat colour");
            }
    }
}

} // namespace

std::vector<Check> renderChecks()
{
    // Each entry is a level, a name, a flag set only for the check that depends on context.seed,
    // and the function to run.
    return {
        {7, "frames rendered on several threads equal frames rendered one at a time", false, threadedEqualsSequential},
        {7, "shuffled order equals sequence", true, shuffledEqualsSequence},
        {7, "odd sizes and padded rows", false, oddSizesAndPaddedRows},
    };
}

} // namespace vorlane::sim
