// Render of a 3840 × 2160 8-bit frame through the host's "PF Iterate8 Suite" and the effect's pixel
// function, beside baselines on the same frame: a plain copy of its bytes, the tightest loop of our
// own that does the render's work (the colour in, the input's alpha kept), and that work called
// once per pixel through a pointer by a plain loop on every core. The API asks a host to call the
// pixel function once per pixel, so that plain loop is the floor the render is held to: at most
// as long, measured in the same run. Two further rows take the render apart: the host's iteration
// alone with the plain loop's pixel step, and the render of a tiny frame, which is what a render
// costs besides its pixels.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"

#include "model/layer.h"
#include "suites/pixel_iteration.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace vorlane::bench {

namespace {

constexpr int kUhdWidth = 3840;
constexpr int kUhdHeight = 2160;

// The input (the built-in soft-edged shape, so that alpha varies) and an output of the same size,
// made once: both are written to once before any timing, so their pages are in memory.
struct Frame {
    sim::Layer input = sim::makeDefaultLayer(kUhdWidth, kUhdHeight);
    sim::Layer output{kUhdWidth, kUhdHeight};
    size_t bytes() const { return static_cast<size_t>(kUhdWidth) * kUhdHeight * sizeof(PF_Pixel); }
};

Frame& frame()
{
    static Frame shared;
    return shared;
}

// Every pixel: red, green and blue of the colour, alpha of the input pixel. A pixel is alpha, red,
// green, blue in memory, so on this little-endian machine alpha is a word's low byte.
void fillKeepingAlpha(const PF_Pixel* in, PF_Pixel* out, size_t count, PF_Pixel colour)
{
    uint32_t colourWord = 0;
    std::memcpy(&colourWord, &colour, sizeof colourWord);
    colourWord &= 0xFFFFFF00u;
    for (size_t i = 0; i < count; ++i) {
        uint32_t word = 0;
        std::memcpy(&word, in + i, sizeof word);
        word = (word & 0xFFu) | colourWord;
        std::memcpy(out + i, &word, sizeof word);
    }
}

// The effect's pixel step, line for line and aligned alike, for the call-per-pixel baseline: the
// colour in the refcon with the input's alpha, and nothing without a refcon.
__attribute__((noinline, aligned(64))) PF_Err fillPixel(void* refcon, A_long, A_long, PF_Pixel8* in, PF_Pixel8* out)
{
    if (refcon != nullptr) {
        *out = *static_cast<const PF_Pixel8*>(refcon);
        out->alpha = in->alpha;
    }
    return PF_Err_NONE;
}

void copyRenderFrame(benchmark::State& state)
{
    Frame& f = frame();
    for (auto _ : state) {
        std::memcpy(&f.output.at(0, 0), &f.input.at(0, 0), f.bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes()));
}

void tightLoop(benchmark::State& state)
{
    Frame& f = frame();
    const PF_Pixel colour{255, 128, 255, 255};
    for (auto _ : state) {
        fillKeepingAlpha(&f.input.at(0, 0), &f.output.at(0, 0), static_cast<size_t>(kUhdWidth) * kUhdHeight, colour);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes()));
}

// One row through the pixel step, a call per pixel; aligned, like the step, so that the loop's
// place in memory does not decide its speed.
__attribute__((noinline, aligned(64))) bool callRow(PF_IteratePixel8Func step, void* refcon, int y, PF_Pixel* in,
                                                    PF_Pixel* out)
{
    for (int x = 0; x < kUhdWidth; ++x, ++in, ++out)
        if (step(refcon, x, y, in, out) != PF_Err_NONE)
            return false;
    return true;
}

// A plain host loop: the pixel step called through a pointer once per pixel, the rows split in
// equal parts over every core, nothing else.
void callPerPixel(benchmark::State& state)
{
    Frame& f = frame();
    PF_Pixel colour{255, 128, 255, 255};
    PF_IteratePixel8Func step = fillPixel;
    benchmark::DoNotOptimize(step); // a call through a pointer, as the host makes it
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto rows = [&](int first, int last) {
        for (int y = first; y < last && callRow(step, &colour, y, &f.input.at(0, y), &f.output.at(0, y)); ++y) {}
    };
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int c = 1; c < cores; ++c)
            threads.emplace_back(rows, kUhdHeight * c / cores, kUhdHeight * (c + 1) / cores);
        rows(0, kUhdHeight / cores);
        for (std::thread& thread : threads)
            thread.join();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes()));
}

// The host's iteration alone, with the baseline's pixel step: what the host's loop costs beside the
// plain loop, without the command around it.
void hostIteration(benchmark::State& state)
{
    Frame& f = frame();
    PF_Pixel colour{255, 128, 255, 255};
    PF_LayerDef input = f.input.def();
    PF_LayerDef output = f.output.def();
    for (auto _ : state) {
        if (sim::iteratePixels(&input, nullptr, &colour, fillPixel, &output) != PF_Err_NONE) {
            state.SkipWithError("iteration failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes()));
}

// Instance::render of input into output, one frame of the cycle per iteration.
void renderInto(benchmark::State& state, sim::Layer& input, sim::Layer& output)
{
    EffectHost effect(2);
    int frameIndex = 0;
    for (auto _ : state) {
        const sim::CommandOutcome outcome =
            effect.instance().render(EffectHost::cycleTime(frameIndex++), input, output);
        if (outcome.code != PF_Err_NONE) {
            state.SkipWithError(("render failed: " + outcome.message).c_str());
            break;
        }
        effect.forgetCalls();
    }
    if (const std::string trouble = effect.trouble(); !trouble.empty())
        state.SkipWithError(trouble.c_str());
}

void renderFrame(benchmark::State& state)
{
    Frame& f = frame();
    renderInto(state, f.input, f.output);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes()));
}

// A frame of two bands of rows: what a render costs besides its pixels (the expression chain, the
// command, the suite and the threads).
void renderSmallFrame(benchmark::State& state)
{
    sim::Layer input = sim::makeDefaultLayer(16, 16);
    sim::Layer output(16, 16);
    renderInto(state, input, output);
}

} // namespace

void registerRenderBenchmarks()
{
    addBenchmark("render/memcpy", "frame 3840x2160: memcpy of its bytes", Goal::baseline(), copyRenderFrame);
    Goal loop = Goal::baseline();
    loop.ratios = {"render/memcpy"};
    addBenchmark("render/loop", "frame 3840x2160: our tight loop, 1 core", loop, tightLoop);
    addBenchmark("render/calls", "frame 3840x2160: a call per pixel, all cores", loop, callPerPixel);
    Goal againstCalls = Goal::baseline();
    againstCalls.ratios = {"render/calls"};
    addBenchmark("render/host-loop", "frame 3840x2160: the host's Iterate8 loop alone", againstCalls, hostIteration);
    addBenchmark("render/small", "frame 16x16: render via Iterate8", Goal::baseline(), renderSmallFrame);
    addBenchmark("render/iterate", "frame 3840x2160: render via Iterate8",
                 Goal::timesAtMost(1.0, {"render/calls", "render/memcpy", "render/loop"}), renderFrame);
}

} // namespace vorlane::bench
