#include "studio_session.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace vorlane::studio::test {

namespace {

// The viewer fills the content right of the panel's 456-pixel column, above the transport and the
// timeline strip (100 pixels) and its own 22-pixel caption.
constexpr int kViewerLeft = 456;
constexpr int kViewerBottomSpace = 100 + 22;
// The File menu's title in the menu bar.
constexpr int kFileMenuX = 25;
constexpr int kMenuBarY = 12;
constexpr int kMenuItemX = 60;

using Clock = std::chrono::steady_clock;

} // namespace

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void StudioWindowTest::SetUp()
{
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = std::filesystem::temp_directory_path() / ("vorlane_studio_e2e_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(VORLANE_SCREENSHOT_DIR);
    shots = std::string(VORLANE_SCREENSHOT_DIR) + "/" + name;
    project = (folder / "project.json").string();
}

void StudioWindowTest::TearDown()
{
    if (session)
        try {
            session->screenshot("root", shots + "_screen.png");
        } catch (const std::exception&) {
            // the screenshot is for people; the test's verdict stands without it
        }
    session.reset();
    if (!HasFailure())
        std::filesystem::remove_all(folder);
    else
        std::cerr << "logs kept in " << folder << "\n";
}

void StudioWindowTest::writeProject(double frequency, const std::string& path)
{
    sim::Host host(VORLANE_MODULE_PATH);
    const sim::ApplyResult applied = sim::applyEffect(host);
    ASSERT_EQ(applied.failure(), nullptr);
    applied.instance->setParam(kFrequency, sim::ParamValue::ofNumber(frequency));
    sim::saveProject(*applied.instance, path.empty() ? project : path);
}

void StudioWindowTest::launch(int scale)
{
    launchWith({project}, "Vorlane Studio - project.json", scale);
}

void StudioWindowTest::launchWith(const std::vector<std::string>& arguments, const std::string& expected, int scale)
{
    if (!session)
        session = std::make_unique<XSession>(folder.string(), scale);
    std::vector<std::string> argv{VORLANE_STUDIO_PATH, "--module", VORLANE_MODULE_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ++studiosStarted;
    studio = &session->start(argv, "studio-" + std::to_string(studiosStarted) + ".log");
    window = session->waitForWindow(expected);
    ASSERT_FALSE(window.empty()) << studioLog();
    focus(window);
}

void StudioWindowTest::focus(const std::string& w)
{
    xdotool({"windowactivate", "--sync", w});
}

void StudioWindowTest::xdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    const ProgramResult done = session->run(args);
    ASSERT_EQ(done.status, 0) << done.output;
}

void StudioWindowTest::moveTo(const std::string& w, int x, int y)
{
    xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(60ms);
}

void StudioWindowTest::drag(int fromX, int toX, int y)
{
    moveTo(window, fromX, y);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 4; ++step)
        moveTo(window, fromX + (toX - fromX) * step / 4, y);
    xdotool({"mouseup", "1"});
    std::this_thread::sleep_for(150ms);
}

void StudioWindowTest::key(const std::string& keys)
{
    focus(window);
    xdotool({"key", keys});
}

void StudioWindowTest::saveAndWait()
{
    // Pressed again while nothing is written: a slow build may still be busy with the gesture
    // before, and saving twice writes the same file.
    const std::string before = readFile(project);
    for (int attempt = 0; attempt < 4 && readFile(project) == before; ++attempt) {
        key("ctrl+s");
        const auto deadline = Clock::now() + 8s;
        while (readFile(project) == before && Clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(readFile(project), before) << "the project file was not saved";
}

PF_ParamDef StudioWindowTest::saved(int index)
{
    return savedIn(project, index);
}

PF_ParamDef StudioWindowTest::savedIn(const std::string& path, int index)
{
    sim::Host host(VORLANE_MODULE_PATH);
    return sim::openProject(host, path).streams().at(index).def;
}

sim::RgbPicture StudioWindowTest::windowPicture(const std::string& name)
{
    const std::string path = shots + "_" + name + ".png";
    session->screenshot(window, path);
    return sim::readPicturePng(path);
}

std::array<uint8_t, 3> StudioWindowTest::viewerColour(const std::string& name)
{
    const sim::RgbPicture picture = windowPicture(name);
    const int x = kViewerLeft + (picture.width - kViewerLeft) / 2;
    const int y = 24 + (picture.height - 24 - kViewerBottomSpace) / 2;
    const uint8_t* p = picture.pixel(x, y);
    return {p[0], p[1], p[2]};
}

std::string StudioWindowTest::waitForWindow(const std::string& pattern, std::chrono::milliseconds timeout)
{
    return session->waitForWindow(pattern, timeout);
}

bool StudioWindowTest::waitUntilGone(const std::string& pattern, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!session->windowGone(pattern) && Clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    return session->windowGone(pattern);
}

bool StudioWindowTest::answer(const std::string& pattern, const std::string& key)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string id = waitForWindow(pattern, 2s);
        if (id.empty())
            return true;
        focus(id);
        xdotool({"key", key});
        if (waitUntilGone(pattern, 5s))
            return true;
    }
    return session->windowGone(pattern);
}

std::string StudioWindowTest::title()
{
    std::string name = session->run({"xdotool", "getwindowname", window}).output;
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

void StudioWindowTest::chooseFromFileMenu(int itemY, const std::string& expected, int submenuX)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        focus(window);
        moveTo(window, kFileMenuX, kMenuBarY);
        std::this_thread::sleep_for(300ms); // a hand rests before it clicks
        xdotool({"click", "1"});
        std::this_thread::sleep_for(300ms);
        moveTo(window, kMenuItemX, itemY);
        if (submenuX != 0) {
            std::this_thread::sleep_for(500ms); // the submenu opens after a pause
            moveTo(window, submenuX, itemY);
        }
        xdotool({"click", "1"});
        if (!waitForWindow(expected, 3s).empty())
            return;
        xdotool({"key", "Escape"});
    }
    FAIL() << "the File menu's item at " << itemY << " did not open \"" << expected << "\"";
}

void StudioWindowTest::typePathInto(const std::string& dialog, const std::string& path)
{
    const std::string id = waitForWindow(dialog);
    ASSERT_FALSE(id.empty()) << "no window named " << dialog;
    focus(id);
    std::this_thread::sleep_for(300ms); // the dialog hands its name box the keyboard once shown
    xdotool({"type", "--delay", "10", path});
    xdotool({"key", "Return"});
}

void StudioWindowTest::clickIn(const std::string& pattern, int x, int y)
{
    const std::string id = waitForWindow(pattern);
    ASSERT_FALSE(id.empty()) << "no window named " << pattern;
    focus(id);
    moveTo(id, x, y);
    std::this_thread::sleep_for(300ms); // a click the moment the pointer arrives can be lost
    xdotool({"click", "1"});
}

std::string StudioWindowTest::studioLog()
{
    return readFile((folder / ("studio-" + std::to_string(studiosStarted) + ".log")).string());
}

bool StudioWindowTest::studioEnded(std::chrono::milliseconds timeout)
{
    return studio->wait(timeout).has_value();
}

} // namespace vorlane::studio::test
