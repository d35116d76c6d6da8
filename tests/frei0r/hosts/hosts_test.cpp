// The filter in the programs people use, each checked from outside: every frame ffmpeg, melt and
// gst-launch-1.0 write with the filter holds the same RGBA bytes as the frame vorlane-sim render
// writes for the same parameters, gradient, layer and time.
#include "assembly/host.h"
#include "build_paths.h"
#include "filter_arguments.h"
#include "media/frame_names.h"
#include "media/png_file.h"
#include "process_runner.h"
#include "project_file.h"
#include "read_file.h"
#include "sim_fixture.h"
#include "streams/gradient_streams.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace vorlane::sim::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64; // ffmpeg hands a frei0r filter whole rows only at widths of 16 pixels
constexpr int kHeight = 48;
constexpr int kFps = 24;

// A scene: the effect's parameters, set on an instance of the simulated host, and the frames.
struct Scene {
    const char* name;
    double start; // seconds, a whole number of frames
    int frames;
    bool defaults;     // the filter is given no parameter at all
    bool uniformAlpha; // one alpha everywhere: gst-launch-1.0 can start part-way only with a generated layer
    std::function<void(Instance&)> set;
};

void setNumber(Instance& instance, const char* name, double value)
{
    ASSERT_TRUE(instance.setParam(instance.streams().indexOf(name), ParamValue::ofNumber(value))) << name;
}

const Scene kScenes[] = {
    {"Defaults", 0.0, 24, true, false, [](Instance& i) { setNumber(i, "Seed", 10); }},
    {"LoopWithFiveStops", 0.0, 36, false, false,
     [](Instance& i) {
         ASSERT_TRUE(i.setParam(i.streams().indexOf("Loop"), ParamValue::ofBoolean(true)));
         setNumber(i, "Loop time (sec)", 0.75);
         setNumber(i, "Frequency", 4);
         setNumber(i, "Amplitude", 90);
         setNumber(i, "Seed", 4242);
         ASSERT_TRUE(GradientStreams(i.streams())
                         .setStops({{{255, 0, 0, 0}, 100, 0.0},
                                    {{255, 255, 128, 0}, 37.5, 0.2},
                                    {{255, 30, 200, 90}, 100, 0.45},
                                    {{255, 10, 20, 250}, 80, 0.8},
                                    {{255, 255, 255, 255}, 100, 1.0}}));
     }},
    {"PartWay", 2.5, 12, false, true,
     [](Instance& i) {
         setNumber(i, "Frequency", 2);
         setNumber(i, "Seed", 777);
     }},
};

// Runs the command line with its output and errors written to the log; its exit status, or -1 when it
// ran past two minutes (a few seconds are enough on a busy machine).
int run(const std::string& command, const fs::path& log)
{
    return vorlane::test::runShell(command + " >'" + log.string() + "' 2>&1", std::chrono::minutes(2)).status;
}

bool holdsAFrame(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            return true;
    return false;
}

// Runs a command that writes frames into out. melt, started beside other melt processes, now and
// then stops before its first frame and exits with 0, or waits forever without writing one; measured
// here with four at once, with and without the filter loaded. A run that wrote no frame is therefore
// run once more; a run that wrote any frame stands as it is, so a fault of the filter still shows.
int runWritingFrames(const std::string& command, const fs::path& log, const fs::path& out)
{
    const int status = run(command, log);
    if (holdsAFrame(out))
        return status;
    return run(command, log);
}

// The layer: alpha through every value with the shape's colours beneath, or one alpha everywhere.
Layer sceneLayer(const Scene& scene)
{
    Layer layer(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto alpha = static_cast<A_u_char>(scene.uniformAlpha ? 0x80 : (x * 4 + y * 5) % 256);
            layer.at(x, y) = PF_Pixel{alpha, static_cast<A_u_char>(x * 3), static_cast<A_u_char>(y * 5), 200};
        }
    return layer;
}

// What each scene needs once: its folder, layer, project, the filter's arguments and the frames of
// vorlane-sim render.
struct Prepared {
    fs::path folder;
    fs::path layer;
    fs::path project;
    frei0r::FilterArguments arguments;
    std::vector<Layer> expected;
};

std::vector<Layer> readFrames(const fs::path& folder, int first, int count)
{
    std::vector<Layer> frames;
    for (int f = first; f < first + count; ++f) {
        const fs::path path = folder / frameFileName(f);
        if (!fs::exists(path))
            break;
        frames.push_back(readLayerPng(path.string()));
    }
    return frames;
}

// The test program's own folder under the system's temporary one, removed when the program ends.
const fs::path& programFolder()
{
    static const vorlane::test::TempFolder folder("vorlane-frei0r");
    return folder.path();
}

const Prepared& prepared(const Scene& scene)
{
    static std::map<std::string, Prepared> done;
    auto found = done.find(scene.name);
    if (found != done.end())
        return found->second;
    Prepared& p = done[scene.name];
    p.folder = programFolder() / scene.name;
    fs::remove_all(p.folder);
    fs::create_directories(p.folder);
    p.layer = p.folder / "layer.png";
    writeLayerPng(p.layer.string(), sceneLayer(scene));

    auto host = loadHost();
    Instance& instance = applyOk(*host);
    scene.set(instance);
    p.project = p.folder / "project.json";
    saveProject(instance, p.project.string());
    p.arguments = frei0r::filterArguments(instance.streams());

    std::ostringstream render;
    render << "'" << vorlane::test::kSimPath << "' render --project '" << p.project.string() << "' --layer '"
           << p.layer.string() << "' --start " << scene.start << " --duration "
           << static_cast<double>(scene.frames) / kFps << " --fps " << kFps << " --out '" << (p.folder / "sim").string()
           << "'";
    EXPECT_EQ(run(render.str(), p.folder / "sim.log"), 0) << vorlane::test::readFile(p.folder / "sim.log");
    p.expected = readFrames(p.folder / "sim", 0, scene.frames);
    EXPECT_EQ(static_cast<int>(p.expected.size()), scene.frames);
    return p;
}

// A program's way of rendering a scene with the filter: the command, and the number of its first
// frame that belongs to the scene.
struct Program {
    const char* name;
    std::function<std::string(const Scene&, const Prepared&, const fs::path& out)> command;
    std::function<int(const Scene&)> firstFrame = [](const Scene&) { return 0; };
};

std::string frei0rPath()
{
    return "FREI0R_PATH='" + fs::path(vorlane::test::kFrei0rModulePath).parent_path().string() + "' ";
}

std::string ffmpegCommand(const Scene& scene, const Prepared& p, const fs::path& out)
{
    std::ostringstream command;
    command << frei0rPath() << "ffmpeg -nostdin -hide_banner -loglevel error -itsoffset " << scene.start
            << " -loop 1 -framerate " << kFps << " -t " << static_cast<double>(scene.frames) / kFps << " -i '"
            << p.layer.string() << "' " << (scene.defaults ? "-vf frei0r=vorlane" : p.arguments.ffmpeg)
            << " -fps_mode passthrough -start_number 0 '" << (out / kFrameNamePattern).string() << "'";
    return command.str();
}

// melt counts the filter's time from the start of the track: a part-way start is a blank before the
// layer, and the scene's frames are the last ones written.
int meltFirstFrame(const Scene& scene)
{
    return static_cast<int>(scene.start * kFps);
}

std::string meltProfile(const Prepared& p)
{
    const fs::path profile = p.folder / "profile.txt";
    std::ofstream(profile) << "description=" << kWidth << "x" << kHeight << " " << kFps << " fps\n"
                           << "frame_rate_num=" << kFps << "\nframe_rate_den=1\nwidth=" << kWidth
                           << "\nheight=" << kHeight << "\nprogressive=1\nsample_aspect_num=1\n"
                           << "sample_aspect_den=1\ndisplay_aspect_num=4\ndisplay_aspect_den=3\ncolorspace=709\n";
    return profile.string();
}

std::string meltConsumer(const fs::path& out, int realTime)
{
    return " -consumer 'avformat:" + (out / kFrameNamePattern).string() +
           "' vcodec=png pix_fmt=rgba start_number=0 real_time=" + std::to_string(realTime);
}

std::function<std::string(const Scene&, const Prepared&, const fs::path&)> meltCommand(int realTime,
                                                                                       const char* filterExtra)
{
    return [realTime, filterExtra](const Scene& scene, const Prepared& p, const fs::path& out) {
        std::ostringstream command;
        command << frei0rPath() << "melt -quiet -profile '" << meltProfile(p) << "' ";
        if (meltFirstFrame(scene) > 0)
            command << "-blank " << meltFirstFrame(scene) - 1 << " ";
        command << "'avformat:" << p.layer.string() << "' out=" << scene.frames - 1 << " "
                << (scene.defaults ? std::string("-filter frei0r.vorlane") : p.arguments.melt) << filterExtra
                << meltConsumer(out, realTime);
        return command.str();
    };
}

std::string xmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
    return escaped;
}

// A project as Kdenlive and Shotcut save them: a profile, the layer as a producer, a track that holds a
// blank and the layer, the filter on the track with its parameters by name.
std::string mltProjectCommand(const Scene& scene, const Prepared& p, const fs::path& out)
{
    const fs::path project = p.folder / "project.mlt";
    std::ofstream xml(project);
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<mlt LC_NUMERIC=\"C\">\n"
        << "  <profile description=\"scene\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" progressive=\"1\" sample_aspect_num=\"1\" sample_aspect_den=\"1\" display_aspect_num=\"4\" "
        << "display_aspect_den=\"3\" frame_rate_num=\"" << kFps << "\" frame_rate_den=\"1\" colorspace=\"709\"/>\n"
        << "  <producer id=\"layer\" in=\"0\" out=\"" << scene.frames - 1 << "\">\n"
        << "    <property name=\"length\">" << scene.frames << "</property>\n"
        << "    <property name=\"resource\">" << xmlEscaped(p.layer.string()) << "</property>\n"
        << "    <property name=\"mlt_service\">avformat</property>\n  </producer>\n"
        << "  <playlist id=\"track\">\n";
    if (meltFirstFrame(scene) > 0)
        xml << "    <blank length=\"" << meltFirstFrame(scene) << "\"/>\n";
    xml << "    <entry producer=\"layer\" in=\"0\" out=\"" << scene.frames - 1 << "\"/>\n"
        << "    <filter id=\"vorlane\">\n      <property name=\"mlt_service\">frei0r.vorlane</property>\n";
    if (!scene.defaults)
        for (const auto& [name, value] : p.arguments.properties)
            xml << "      <property name=\"" << xmlEscaped(name) << "\">" << xmlEscaped(value) << "</property>\n";
    xml << "    </filter>\n  </playlist>\n  <tractor id=\"project\">\n    <track producer=\"track\"/>\n"
        << "  </tractor>\n</mlt>\n";
    xml.close();
    return frei0rPath() + "melt -quiet '" + project.string() + "'" + meltConsumer(out, -1);
}

// gst-launch-1.0 times a still image from zero; a scene that starts part-way is a generated layer of
// one alpha whose timestamps start there.
std::string gstreamerCommand(const Scene& scene, const Prepared& p, const fs::path& out)
{
    std::ostringstream command;
    command << "GST_REGISTRY='" << (p.folder / "registry.bin").string() << "' " << frei0rPath() << "gst-launch-1.0 -q ";
    if (scene.start > 0)
        command << "videotestsrc timestamp-offset=" << static_cast<long long>(scene.start * 1e9)
                << " num-buffers=" << scene.frames << " pattern=solid-color foreground-color=0x80ffffff ! "
                << "video/x-raw,format=RGBA,width=" << kWidth << ",height=" << kHeight << ",framerate=" << kFps
                << "/1 ! ";
    else
        command << "filesrc location='" << p.layer.string() << "' ! pngdec ! imagefreeze num-buffers=" << scene.frames
                << " ! video/x-raw,framerate=" << kFps << "/1 ! videoconvert ! ";
    command << (scene.defaults ? std::string("frei0r-filter-vorlane") : p.arguments.gstreamer)
            << " ! videoconvert ! pngenc ! multifilesink location='" << (out / kFrameNamePattern).string() << "'";
    return command.str();
}

const Program kPrograms[] = {
    {"ffmpeg", ffmpegCommand},
    {"MeltOneThread", meltCommand(-1, ""), meltFirstFrame},
    {"MeltFrameThreads", meltCommand(-2, ""), meltFirstFrame},
    {"MeltSliceThreads", meltCommand(-1, " threads=0"), meltFirstFrame},
    {"MeltProjectFile", mltProjectCommand, meltFirstFrame},
    {"GstLaunch", gstreamerCommand},
};

void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.name;
}

void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class FilterInProgram : public ::testing::TestWithParam<std::tuple<Program, Scene>> {};

TEST_P(FilterInProgram, WritesEveryFrameAsVorlaneSimRendersIt)
{
    const auto& [program, scene] = GetParam();
    const Prepared& p = prepared(scene);
    ASSERT_EQ(static_cast<int>(p.expected.size()), scene.frames);
    const fs::path out = p.folder / program.name;
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string command = program.command(scene, p, out);
    const fs::path log = p.folder / (std::string(program.name) + ".log");
    ASSERT_EQ(runWritingFrames(command, log, out), 0) << command << "\n" << vorlane::test::readFile(log);

    const std::vector<Layer> frames = readFrames(out, program.firstFrame(scene), scene.frames);
    ASSERT_EQ(static_cast<int>(frames.size()), scene.frames) << command;
    for (int f = 0; f < scene.frames; ++f)
        ASSERT_TRUE(frames[f].samePixels(p.expected[f])) << "frame " << f << " differs\n" << command;
    EXPECT_EQ(vorlane::test::readFile(log).find("vorlane:"), std::string::npos) << vorlane::test::readFile(log);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FilterInProgram,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::ValuesIn(kScenes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A gradient that has no plain meaning reaches the filter from a user's command line: the program
// goes on with the default gradient, and the filter says once what was wrong.
struct BadGradient {
    const char* name;
    std::string text;
};

void PrintTo(const BadGradient& gradient, std::ostream* out)
{
    *out << gradient.name;
}

std::string manyStops(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? " " : "") + std::string("00ff00/100/0.5");
    return text;
}

const BadGradient kBadGradients[] = {
    {"UnknownCharacters", "0000ff/100/0 ff00zz/100/1"},
    {"MissingField", "0000ff/100 ff0000/100/1"},
    {"Huge", manyStops(7000)}, // 105 kB: a command-line argument holds at most 128 kB
};

class BadGradientInProgram : public ::testing::TestWithParam<std::tuple<const char*, BadGradient>> {};

TEST_P(BadGradientInProgram, RunsOnWithTheDefaultGradientAndSaysSoOnce)
{
    const auto& [programName, gradient] = GetParam();
    const Scene& scene = kScenes[0];
    const Prepared& p = prepared(scene);
    ASSERT_EQ(static_cast<int>(p.expected.size()), scene.frames);
    const fs::path out = p.folder / (std::string(programName) + "-" + gradient.name);
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path argument = p.folder / (std::string(gradient.name) + ".txt");
    std::ofstream(argument) << gradient.text;
    // The text goes through a shell variable, as a user's script would pass it.
    const std::string read = "G=\"$(cat '" + argument.string() + "')\"; ";
    std::string command;
    if (std::string(programName) == "ffmpeg")
        command = read + frei0rPath() + "ffmpeg -nostdin -hide_banner -loglevel error -loop 1 -framerate 24 -t 1 -i '" +
                  p.layer.string() + "' -vf \"frei0r=vorlane:0.005|1|0.0001|n|0.005|$G\" -start_number 0 '" +
                  (out / kFrameNamePattern).string() + "'";
    else
        command = read + frei0rPath() + "melt -quiet -profile '" + meltProfile(p) + "' 'avformat:" + p.layer.string() +
                  "' out=23 -filter frei0r.vorlane \"Gradient=$G\"" + meltConsumer(out, -1);
    const fs::path log = out / "log.txt";
    ASSERT_EQ(runWritingFrames(command, log, out), 0) << vorlane::test::readFile(log);

    const std::string said = vorlane::test::readFile(log);
    size_t messages = 0;
    for (size_t at = said.find("vorlane: Gradient:"); at != std::string::npos;
         at = said.find("vorlane: Gradient:", at + 1))
        ++messages;
    EXPECT_EQ(messages, 1u) << said;
    EXPECT_NE(said.find("the default gradient is used"), std::string::npos) << said;
    const std::vector<Layer> frames = readFrames(out, 0, scene.frames);
    ASSERT_EQ(static_cast<int>(frames.size()), scene.frames);
    for (int f = 0; f < scene.frames; ++f)
        ASSERT_TRUE(frames[f].samePixels(p.expected[f])) << "frame " << f << " differs";
}

INSTANTIATE_TEST_SUITE_P(Gradients, BadGradientInProgram,
                         ::testing::Combine(::testing::Values("ffmpeg", "melt"), ::testing::ValuesIn(kBadGradients)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace vorlane::sim::test
