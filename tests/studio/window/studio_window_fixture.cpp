#include "studio_window_fixture.h"

#include "application.h"
#include "project_file.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace vorlane::studio::test {

namespace {

constexpr int kFrequency = 1;
using Clock = std::chrono::steady_clock;

juce::Component* topDialog()
{
    return juce::ModalComponentManager::getInstance()->getModalComponent(0);
}

juce::TextEditor* textBoxIn(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren()) {
        if (auto* box = dynamic_cast<juce::TextEditor*>(child); box != nullptr && box->isShowing())
            return box;
        if (juce::TextEditor* inside = textBoxIn(*child))
            return inside;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<XSession> StudioWindowInProcess::display;
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> StudioWindowInProcess::gui;

void StudioWindowInProcess::SetUpTestSuite()
{
    const std::string home =
        std::filesystem::temp_directory_path() / ("vorlane_studio_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    display = std::make_unique<XSession>(home);
    for (const std::string& variable : display->environment()) {
        const size_t equals = variable.find('=');
        const std::string key = variable.substr(0, equals);
        if (key == "DISPLAY" || key == "HOME" || key == "XDG_CONFIG_HOME" || key == "GSETTINGS_BACKEND")
            ::setenv(key.c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
}

void StudioWindowInProcess::TearDownTestSuite()
{
    gui.reset();
    display.reset();
}

void StudioWindowInProcess::SetUp()
{
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder =
        std::filesystem::temp_directory_path() / ("vorlane_studio_window_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    openStudioOn({});
}

void StudioWindowInProcess::TearDown()
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    runUntil([] { return topDialog() == nullptr; }, 5s);
    window.reset();
    document.reset();
    runFor(50ms); // what the window left to the message loop goes with it
    if (!HasFailure())
        std::filesystem::remove_all(folder);
}

void StudioWindowInProcess::openStudioOn(const std::string& projectPath)
{
    window.reset();
    document = std::make_unique<Document>(VORLANE_MODULE_PATH, sim::Layer{});
    if (!projectPath.empty())
        document->open(projectPath);
    window = std::make_unique<StudioWindow>(*document);
    closed = false;
    window->onClosed = [this] { closed = true; };
    ASSERT_TRUE(runUntil([this] { return window->isShowing() && window->getPeer() != nullptr; }))
        << "the window did not show";
    // As a person clicks a new window: the window manager gives it the keyboard.
    const auto id = reinterpret_cast<std::uintptr_t>(window->getPeer()->getNativeHandle());
    const ProgramResult activated = display->run({"xdotool", "windowactivate", "--sync", std::to_string(id)});
    ASSERT_EQ(activated.status, 0) << activated.output;
    ASSERT_TRUE(runUntil([this] {
        juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == window.get() || window->isParentOf(focused));
    })) << "the window did not show with the keyboard";
}

std::string StudioWindowInProcess::writeProject(const std::string& name, double frequency)
{
    const std::string path = (folder / name).string();
    sim::Host host(VORLANE_MODULE_PATH);
    const sim::ApplyResult applied = sim::applyEffect(host);
    if (applied.failure() != nullptr)
        throw std::runtime_error("the effect could not be applied");
    applied.instance->setParam(kFrequency, sim::ParamValue::ofNumber(frequency));
    sim::saveProject(*applied.instance, path);
    return path;
}

bool StudioWindowInProcess::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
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
    runUntil([until] { return Clock::now() >= until; }, time + 1s);
}

bool StudioWindowInProcess::invoke(juce::CommandID command)
{
    return window->commands().invokeDirectly(command, false);
}

bool StudioWindowInProcess::press(const juce::KeyPress& key)
{
    juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    juce::Component* top = topDialog();
    juce::ComponentPeer* peer = focused != nullptr ? focused->getPeer() : top != nullptr ? top->getPeer() : nullptr;
    return peer != nullptr && peer->handleKeyPress(key);
}

juce::Component* StudioWindowInProcess::dialog()
{
    return topDialog();
}

juce::Component* StudioWindowInProcess::waitForDialog(const juce::String& title)
{
    runUntil([&title] {
        juce::Component* top = topDialog();
        return top != nullptr && top->isShowing() && top->getName().contains(title);
    });
    juce::Component* top = topDialog();
    return top != nullptr && top->getName().contains(title) ? top : nullptr;
}

juce::Button* StudioWindowInProcess::buttonIn(juce::Component& component, const juce::String& text)
{
    for (juce::Component* child : component.getChildren()) {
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
    button->triggerClick();
    return true;
}

bool StudioWindowInProcess::chooseInFileDialog(const juce::File& path)
{
    juce::Component* top = topDialog();
    juce::TextEditor* box = top != nullptr ? textBoxIn(*top) : nullptr;
    if (box == nullptr)
        return false;
    box->setText(path.getFullPathName());
    return box->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
}

} // namespace vorlane::studio::test
