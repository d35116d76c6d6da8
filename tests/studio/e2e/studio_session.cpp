/*
 * Implements the end-to-end fixture. SetUp picks the test's screenshot prefix and project path,
 * and launchWith starts one XSession on first use and each studio on its display. The hand's
 * actions become xdotool commands run on that display, each with its exit status asserted. Tests
 * call writeProject before launch, since the studio opens the project path. Results are read back
 * by reopening the saved file through a fresh sim::Host or from screenshots, and TearDown ends
 * everything the session started and keeps the folder when the test failed.
 */
#include "studio_session.h"

#include "build_paths.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace vorlane::studio::test {

namespace {

constexpr int kProjectSeed = 1234; // frames 0 to 4 each of its own colour at a frequency of 4

// The viewer fills the content right of the panel's 456-pixel column, above the transport and the
// timeline strip (100 pixels) and its own 22-pixel caption.
constexpr int kViewerLeft = 456;
constexpr int kViewerBottomSpace = 100 + 22;

using Clock = std::chrono::steady_clock;

} // namespace

void StudioWindowTest::SetUp()
{
    // The test's name becomes the prefix of every screenshot this test writes, so screenshots of
    // different tests do not overwrite each other.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A '/' left in the name would make the screenshot path point into a subfolder that
    // create_directories below never makes.
    std::replace(name.begin(), name.end(), '/', '_'); // a case of a table
    std::filesystem::create_directories(vorlane::test::kScreenshotDir);
    shots = std::string(vorlane::test::kScreenshotDir) + "/" + name;
    project = (folder / "project.json").string();
}

// The session is reset here, before the folder's fate is decided: XSession's destructor stops the
// studio, openbox and Xvfb, in that order.
void StudioWindowTest::TearDown()
{
    if (session)
        try {
            session->screenshot("root", shots + "_screen.png");
            if (HasFailure()) // kept with the logs: a later run of the same test replaces the other
                session->screenshot("root", (folder / "screen.png").string());
        } catch (const std::exception&) {
            // the screenshot is for people; the test's verdict stands without it
        }
    // Without this reset the programs would run on until the fixture's members are destroyed.
    session.reset();
    if (HasFailure()) {
        temporary.keep();
        std::cerr << "logs kept in " << folder << "\n";
    }
}

// The effect is applied with the host's defaults, and only the frequency and the seed are set
// before the project is saved. An empty path means the test's own project.
void StudioWindowTest::writeProject(double frequency, const std::string& path)
{
    sim::Host host(vorlane::test::kModulePath);
    const sim::ApplyResult applied = sim::applyEffect(host);
    ASSERT_EQ(applied.failure(), nullptr);
    applied.instance->setParam(kFrequency, sim::ParamValue::ofNumber(frequency));
    applied.instance->setParam(kSeed, sim::ParamValue::ofNumber(kProjectSeed));
    sim::saveProject(*applied.instance, path.empty() ? project : path);
}

void StudioWindowTest::launch(int scale)
{
    launchWith({project}, "Vorlane Studio - project.json", scale);
}

// The session is made only once, so a second launch in one test starts another studio on the same
// display, with the scale of the first.
void StudioWindowTest::launchWith(const std::vector<std::string>& arguments, const std::string& expected, int scale)
{
    if (!session)
        session = std::make_unique<XSession>(folder.string(), scale);
    std::vector<std::string> argv{vorlane::test::kStudioPath, "--module", vorlane::test::kModulePath};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Each studio gets its own numbered log file, so studioLog reads the newest studio's log and
    // not an earlier one's.
    ++studiosStarted;
    // The pointer stays valid while the session lives: the session owns each ChildProcess through
    // a unique_ptr, so growing its list does not move it.
    studio = &session->start(argv, "studio-" + std::to_string(studiosStarted) + ".log");
    window = session->waitForWindow(expected);
    ASSERT_FALSE(window.empty()) << studioLog();
    waitUntilStill(window);
    focus(window);
}

void StudioWindowTest::waitUntilStill(const std::string& w)
{
    const auto place = [this, &w] {
        const ScreenRect r = session->windowArea(w);
        return std::array<int, 4>{r.x, r.y, r.width, r.height};
    };
    // Compares the whole rectangle: a change in place or in size alike starts the count again.
    auto last = place();
    int unchanged = 0;
    // Three unchanged samples 50 ms apart make the 150 ms of stillness. When the window is still
    // moving after 10 s, the loop gives up without failing, and the caller goes on.
    for (const auto deadline = Clock::now() + 10s; unchanged < 3 && Clock::now() < deadline;) {
        std::this_thread::sleep_for(50ms);
        const auto now = place();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
    }
}

void StudioWindowTest::focus(const std::string& w)
{
    xdotool({"windowactivate", "--sync", w});
}

void StudioWindowTest::xdotool(std::vector<std::string> args)
{
    // Takes the arguments by value, so the program's name can be put in front without changing the
    // caller's list.
    args.insert(args.begin(), "xdotool");
    const ProgramResult done = session->run(args);
    // The assertion's message carries xdotool's own output, since runProgram gathers standard
    // error with standard output.
    ASSERT_EQ(done.status, 0) << done.output;
}

void StudioWindowTest::moveTo(const std::string& w, int x, int y)
{
    // The X server delivers the pointer's and the keys' events in the order they were made.
    xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)});
}

// The pointer reaches the target in four equal steps. Integer division rounds each step toward
// zero: from 100 by 7 pixels it stops at 101, 103, 105 and then exactly at 107. From 100 by -200
// it stops at 50, 0, -50 and -150... no: at 50, 0, -50 and -100.
void StudioWindowTest::drag(int fromX, int toX, int y)
{
    moveTo(window, fromX, y);
    xdotool({"mousedown", "1"});
    // Each step once the X server has moved the pointer there, at the pace of the events.
    for (int step = 1; step <= 4; ++step)
        xdotool({"mousemove", "--window", window, "--sync", std::to_string(fromX + (toX - fromX) * step / 4),
                 std::to_string(y)});
    xdotool({"mouseup", "1"});
    // Without settle, the release could stay unhandled and the drag would not end in the studio.
    settle();
}

void StudioWindowTest::settle()
{
    // One pixel down and back: the pointer ends where it was, so a later click still lands on the
    // same point.
    xdotool({"mousemove_relative", "--", "0", "1"});
    xdotool({"mousemove_relative", "--", "0", "-1"});
}

void StudioWindowTest::key(const std::string& keys)
{
    // Focus is taken each time because a dialog or another window may have had the keyboard since
    // the last key.
    focus(window);
    xdotool({"key", keys});
    settle();
}

void StudioWindowTest::saveAndWait()
{
    // The file's content before Ctrl+S is the baseline. The save counts only once the bytes
    // differ, so a save that writes the same content again fails here.
    const std::string before = readFile(project);
    // The change to save has reached the studio: its title says there is something to save.
    ASSERT_FALSE(waitForWindow(" \\*$").empty()) << "the studio shows no unsaved change: " << title();
    key("ctrl+s");
    const auto deadline = Clock::now() + 20s;
    // Polls the file every 20 ms for up to 20 s.
    while (readFile(project) == before && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(readFile(project) != before) << "the project file was not saved";
}

PF_ParamDef StudioWindowTest::saved(int index)
{
    return savedIn(project, index);
}

// Each read opens the file through a new host, so it sees the project as saved and not as the
// studio holds it in memory. An index beyond the project's streams makes at() throw
// std::out_of_range.
PF_ParamDef StudioWindowTest::savedIn(const std::string& path, int index)
{
    sim::Host host(vorlane::test::kModulePath);
    return sim::openProject(host, path).streams().at(index).def;
}

sim::RgbPicture StudioWindowTest::windowPicture(const std::string& name)
{
    // The file is named after the test and the given name; a second picture of the same name
    // replaces the first.
    const std::string path = shots + "_" + name + ".png";
    session->screenshot(window, path);
    return sim::readPicturePng(path);
}

std::array<uint8_t, 3> StudioWindowTest::viewerColour(const std::string& name)
{
    const sim::RgbPicture picture = windowPicture(name);
    // Middle of the viewer's columns: in a window 1456 pixels wide, 456 + (1456 - 456) / 2 = 956.
    const int x = kViewerLeft + (picture.width - kViewerLeft) / 2;
    // Middle of the rows between the 24-pixel menu bar and the space below the viewer: in a window
    // 800 pixels high, 24 + (800 - 24 - 122) / 2 = 351.
    const int y = 24 + (picture.height - 24 - kViewerBottomSpace) / 2;
    const uint8_t* p = picture.pixel(x, y);
    return {p[0], p[1], p[2]};
}

std::vector<std::array<uint8_t, 3>> StudioWindowTest::layerColours(int frames)
{
    sim::Host host(vorlane::test::kModulePath);
    sim::Instance& instance = sim::openProject(host, project);
    // Frame n is rendered at the time n / 30, so at 30 frames a second each call asks for exactly
    // one frame.
    instance.setFrameRate(30.0);
    sim::Layer layer = sim::makeDefaultLayer(1280, 720);
    sim::Layer output(layer.width(), layer.height());
    std::vector<std::array<uint8_t, 3>> colours;
    for (int frame = 0; frame < frames; ++frame) {
        if (instance.render(frame / 30.0, layer, output).code != PF_Err_NONE)
            throw std::runtime_error("the host could not render frame " + std::to_string(frame));
        // The middle pixel of the 1280 by 720 layer.
        const PF_Pixel& p = output.at(640, 360);
        colours.push_back({p.red, p.green, p.blue});
    }
    return colours;
}

std::string StudioWindowTest::waitForWindow(const std::string& pattern, std::chrono::milliseconds timeout)
{
    return session->waitForWindow(pattern, timeout);
}

bool StudioWindowTest::waitUntilGone(const std::string& pattern, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!session->windowGone(pattern) && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // Asked once more after the loop, so a window that went just at the deadline still counts as
    // gone.
    return session->windowGone(pattern);
}

bool StudioWindowTest::answer(const std::string& pattern, const std::string& key)
{
    const std::string id = waitForWindow(pattern);
    if (id.empty())
        return false;
    focus(id);
    xdotool({"key", key});
    return waitUntilGone(pattern);
}

std::string StudioWindowTest::title()
{
    std::string name = session->run({"xdotool", "getwindowname", window}).output;
    // xdotool ends the name with a newline; it is stripped so that callers can compare the name
    // with the title they expect.
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

void StudioWindowTest::typePathInto(const std::string& dialog, const std::string& path)
{
    const std::string id = waitForWindow(dialog);
    ASSERT_FALSE(id.empty()) << "no window named " << dialog;
    focus(id);
    xdotool({"type", "--delay", "10", path});
    xdotool({"key", "Return"});
}

std::string StudioWindowTest::studioLog()
{
    return readFile((folder / ("studio-" + std::to_string(studiosStarted) + ".log")).string());
}

std::optional<int> StudioWindowTest::studioEnded(std::chrono::milliseconds timeout)
{
    // Only valid after a launch has set studio; it waits on the newest studio alone.
    return studio->wait(timeout);
}

} // namespace vorlane::studio::test
