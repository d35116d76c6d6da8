#include "document.h"

#include "model/apply_effect.h"
#include "project_file.h"

#include <stdexcept>

namespace vorlane::studio {

namespace {

constexpr int kDefaultLayerWidth = 1280;
constexpr int kDefaultLayerHeight = 720;

} // namespace

Document::Document(std::string module, sim::Layer layer) : modulePath(std::move(module)), input(std::move(layer))
{
    if (input.width() == 0)
        input = sim::makeDefaultLayer(kDefaultLayerWidth, kDefaultLayerHeight);
    startNew();
}

void Document::adopt(std::unique_ptr<sim::Host> host, sim::Instance& instance, std::string path)
{
    controls.reset();
    instance.setFrameRate(timing.fps);
    if (owner)
        instance.setTime(current->time());
    host->setPickerDialog(picker);
    owner = std::move(host); // the old host goes, and its instance with it
    current = &instance;
    controls = std::make_unique<sim::ControlPanel>(instance);
    file = std::move(path);
    history.clear();
    before.reset();
}

void Document::startNew()
{
    auto host = std::make_unique<sim::Host>(modulePath);
    const sim::ApplyResult applied = sim::applyEffect(*host);
    if (applied.failure() != nullptr)
        throw std::runtime_error(applied.failureMessage());
    adopt(std::move(host), *applied.instance, "");
}

void Document::open(const std::string& path)
{
    auto host = std::make_unique<sim::Host>(modulePath);
    sim::Instance& instance = sim::openProject(*host, path);
    adopt(std::move(host), instance, path);
}

void Document::save()
{
    if (file.empty())
        throw std::runtime_error("the document has no file yet: save it as one");
    saveAs(file);
}

void Document::saveAs(const std::string& path)
{
    sim::saveProject(*current, path);
    file = path;
    history.markSaved();
}

void Document::setLayer(sim::Layer layer)
{
    input = std::move(layer);
}

void Document::setPickerDialog(sim::Host::PickerDialog dialog)
{
    picker = std::move(dialog);
    owner->setPickerDialog(picker);
}

void Document::beginGesture()
{
    before = captureState(*current);
}

bool Document::endGesture()
{
    if (!before)
        return false;
    InstanceState earlier = std::move(*before);
    before.reset();
    if (captureState(*current).project == earlier.project)
        return false;
    history.record(std::move(earlier));
    return true;
}

bool Document::undo()
{
    return restore(history.undo(captureState(*current)));
}

bool Document::redo()
{
    return restore(history.redo(captureState(*current)));
}

bool Document::restore(const std::optional<InstanceState>& state)
{
    if (!state)
        return false;
    restoreState(*current, *state);
    return true;
}

} // namespace vorlane::studio
