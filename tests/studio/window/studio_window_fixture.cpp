/*
 * Starts, once per test suite, a display session under a temporary home and JUCE's GUI, and for
 * each test a document with a studio window that has the keyboard, then takes them down in reverse
 * order. The session's display settings are copied into this process before JUCE starts, so JUCE's
 * windows open on that session. Every wait runs the message loop in short slices until a condition
 * holds or a deadline passes. Dialogs are found as the topmost modal component, and their buttons,
 * text boxes and file browsers by searching the component tree depth-first. Projects are written
 * and read through a separate host, so what is on disk can be checked apart from the open
 * document.
 */
#include "studio_window_fixture.h"

#include "build_paths.h"
#include "model/apply_effect.h"
#include "project_file.h"

#include <cstdint>
#include <cstdlib>

namespace vorlane::studio::test {

namespace {

using Clock = std::chrono::steady_clock;

juce::Component* topDialog()
{
    // Index 0 is the most recently shown modal component, so with nested dialogs this is the top
    // one; nullptr when nothing is modal.
    return juce::ModalComponentManager::getInstance()->getModalComponent(0);
}

// The first component of this kind shown in parent, or nullptr.
template <typename Wanted>
Wanted* shownIn(juce::Component& parent)
{
    // Depth-first, in child order. A match that is not showing is skipped, but the search still
    // goes into its children.
    for (juce::Component* child : parent.getChildren()) {
        if (auto* wanted = dynamic_cast<Wanted*>(child); wanted != nullptr && wanted->isShowing())
            return wanted;
        if (Wanted* inside = shownIn<Wanted>(*child))
            return inside;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<vorlane::test::TempFolder> StudioWindowInProcess::home;
std::unique_ptr<XSession> StudioWindowInProcess::display;
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> StudioWindowInProcess::gui;

void StudioWindowInProcess::SetUpTestSuite()
{
    home = std::make_unique<vorlane::test::TempFolder>("vorlane_studio_window");
    setUpXlibAsForAnApplication();
    display = std::make_unique<XSession>(home->path().string());
    // Each entry is "KEY=value", split at the first '='. Only these four names are copied, so the
    // display connection and settings lookups go to the session under the temporary home.
    for (const std::string& variable : display->environment()) {
        const size_t equals = variable.find('=');
        const std::string key = variable.substr(0, equals);
        if (key == "DISPLAY" || key == "HOME" || key == "XDG_CONFIG_HOME" || key == "GSETTINGS_BACKEND")
            ::setenv(key.c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    // Created only after the variables above are set, so JUCE starts on the session's display.
    gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

void StudioWindowInProcess::TearDownTestSuite()
{
    // Reverse order of creation: JUCE stops while its display still exists, and the display stops
    // before the home folder it uses is removed.
    gui.reset();
    display.reset();
    home.reset();
}

void StudioWindowInProcess::SetUp()
{
    openStudioOn({});
}

void StudioWindowInProcess::TearDown()
{
    // Dialogs are cancelled, and the loop is run until none is left, before the window and
    // document they were opened over are destroyed.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    runUntil([] { return topDialog() == nullptr; }, 5s);
    // The window goes first because it was built on a reference to *document.
    window.reset();
    document.reset();
    runFor(50ms); // what the window left to the message loop goes with it
    if (HasFailure())
        temporary.keep();
}

void StudioWindowInProcess::openStudioOn(const std::string& projectPath, sim::Layer layer)
{
    // The old window is dropped before the document it refers to is replaced.
    window.reset();
    document = std::make_unique<Document>(vorlane::test::kModulePath, std::move(layer));
    if (!projectPath.empty())
        document->open(projectPath);
    window = std::make_unique<StudioWindow>(*document);
    closed = false;
    window->onClosed = [this] { closed = true; };
    // Three waits in order: shown with a native peer, settled by the window manager, then holding
    // the keyboard. A failed ASSERT returns from this method only.
    ASSERT_TRUE(runUntil([this] { return window->isShowing() && window->getPeer() != nullptr; }))
        << "the window did not show";
    // A test that sizes the window itself does so once the window manager has settled its place.
    ASSERT_TRUE(runUntil([this] { return window->settledOnScreen(); })) << "the window did not settle on the screen";
    ASSERT_TRUE(clickToFocus(*window)) << "the window did not show with the keyboard";
}

bool StudioWindowInProcess::clickToFocus(juce::Component& topLevel)
{
    juce::ComponentPeer* peer = topLevel.getPeer();
    if (peer == nullptr)
        return false;
    // On X the peer's native handle is the window id, passed to xdotool as a decimal number.
    const auto id = reinterpret_cast<std::uintptr_t>(peer->getNativeHandle());
    // With --sync, xdotool waits until the window is active. JUCE still learns of the focus only
    // through its message loop, hence the runUntil below.
    const ProgramResult activated = display->run({"xdotool", "windowactivate", "--sync", std::to_string(id)});
    if (activated.status != 0) {
        ADD_FAILURE() << "xdotool windowactivate: " << activated.status << " " << activated.output;
        return false;
    }
    return runUntil([&topLevel] {
        juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == &topLevel || topLevel.isParentOf(focused));
    });
}

std::string StudioWindowInProcess::writeProject(const std::string& name, double frequency)
{
    const std::string path = (folder / name).string();
    // A host of its own, so writing this project leaves the document under test untouched.
    sim::Host host(vorlane::test::kModulePath);
    const sim::ApplyResult applied = sim::applyEffect(host);
    if (applied.failure() != nullptr)
        throw std::runtime_error("the effect could not be applied");
    applied.instance->setParam(kFrequency, sim::ParamValue::ofNumber(frequency));
    sim::saveProject(*applied.instance, path);
    return path;
}

double StudioWindowInProcess::frequencyIn(const std::string& projectPath)
{
    sim::Host host(vorlane::test::kModulePath);
    // Opens the file as the host does. at() throws std::out_of_range when the project has no such
    // stream.
    return sim::openProject(host, projectPath).streams().at(kFrequency).def.u.fs_d.value;
}

double StudioWindowInProcess::frequency() const
{
    return document->instance().streams().at(kFrequency).def.u.fs_d.value;
}

void StudioWindowInProcess::changeFrequency(double value)
{
    document->beginGesture();
    document->instance().setParam(kFrequency, sim::ParamValue::ofNumber(value));
    document->endGesture();
    // What the view does after a whole gesture on its panel: drawn again, and the window told.
    window->content().documentChanged(false);
    window->content().onEdited();
}

bool StudioWindowInProcess::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    // The condition is checked before every slice, so one that already holds returns true without
    // running the loop, even with a zero deadline. Each slice runs the loop for at most 10 ms, so
    // a 50 ms deadline gives about five slices.
    const auto until = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() >= until)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}

void StudioWindowInProcess::runFor(std::chrono::milliseconds time)
{
    const auto until = Clock::now() + time;
    // The extra second keeps runUntil's own deadline from ending the wait first; its result is
    // ignored.
    runUntil([until] { return Clock::now() >= until; }, time + 1s);
}

bool StudioWindowInProcess::invoke(juce::CommandID command)
{
    // false asks for a synchronous call, so the command has run by the time this returns.
    return window->commands().invokeDirectly(command, false);
}

bool StudioWindowInProcess::press(const juce::KeyPress& key)
{
    juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    juce::Component* top = topDialog();
    // The key goes to the peer of the focused component, or else to the peer of the top dialog;
    // handleKeyPress routes it from there.
    juce::ComponentPeer* peer = focused != nullptr ? focused->getPeer() : top != nullptr ? top->getPeer() : nullptr;
    return peer != nullptr && peer->handleKeyPress(key);
}

juce::Component* StudioWindowInProcess::dialog()
{
    return topDialog();
}

juce::Component* StudioWindowInProcess::waitForDialog(const juce::String& title, std::chrono::milliseconds deadline)
{
    runUntil(
        [&title] {
            juce::Component* top = topDialog();
            // The title only has to contain the text, matched case-sensitively.
            return top != nullptr && top->isShowing() && top->getName().contains(title);
        },
        deadline);
    // Checked again because the wait above may have timed out.
    juce::Component* top = topDialog();
    return top != nullptr && top->getName().contains(title) ? top : nullptr;
}

juce::Button* StudioWindowInProcess::buttonIn(juce::Component& component, const juce::String& text)
{
    for (juce::Component* child : component.getChildren()) {
        // Unlike shownIn, hidden buttons also count. The first exact text match in depth-first
        // order wins.
        if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && button->getButtonText() == text)
            return button;
        if (juce::Button* inside = buttonIn(*child, text))
            return inside;
    }
    return nullptr;
}

bool StudioWindowInProcess::clickInDialog(const juce::String& text)
{
    juce::Component* top = topDialog();
    juce::Button* button = top != nullptr ? buttonIn(*top, text) : nullptr;
    if (button == nullptr)
        return false;
    // JUCE delivers the click asynchronously, so its effect appears only once the message loop
    // runs.
    button->triggerClick();
    return true;
}

bool StudioWindowInProcess::chooseInFileDialog(const juce::File& path)
{
    juce::Component* top = topDialog();
    juce::TextEditor* box = top != nullptr ? shownIn<juce::TextEditor>(*top) : nullptr;
    auto* browser = top != nullptr ? shownIn<juce::FileBrowserComponent>(*top) : nullptr;
    if (box == nullptr || browser == nullptr)
        return false;
    // Typed at once, as a quick hand types; Return once the dialog has read its folder, which once
    // put the start file's name in the box over what was typed.
    box->setText(path.getFullPathName());
    // Waits for the folder listing to finish before Return, so the name box keeps the typed path.
    if (!runUntil([browser] { return !browser->getDisplayComponent()->directoryContentsList.isStillLoading(); }))
        return false;
    runFor(50ms); // the listing's own messages
    // The result is whether the name box handled Return.
    return box->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
}

void StudioWindowInProcess::chooseIn(const juce::String& dialogTitle, const std::filesystem::path& path)
{
    // These ASSERTs end only this helper; the calling test goes on unless it checks for fatal
    // failures.
    ASSERT_NE(waitForDialog(dialogTitle), nullptr) << dialogTitle;
    ASSERT_TRUE(chooseInFileDialog(juce::File(path.string()))) << dialogTitle;
}

ProgramResult StudioWindowInProcess::run(const std::vector<std::string>& argv, std::chrono::milliseconds deadline)
{
    return display->run(argv, deadline);
}

std::map<std::string, std::string> StudioWindowInProcess::filesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    // The error_code form does not throw: a missing folder gives no entries and an empty map. Keys
    // are paths relative to folder, and sub-folders map to "(folder)".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        files[std::filesystem::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? readFile(entry.path()) : std::string("(folder)");
    return files;
}

} // namespace vorlane::studio::test
