#include "document.h"

#include "model/apply_effect.h"
#include "project_file.h"

#include <algorithm>
#include <stdexcept>

namespace vorlane::studio {

namespace {

constexpr int kDefaultLayerWidth = 1280;
constexpr int kDefaultLayerHeight = 720;

} // namespace

Document::Document(std::string module, sim::Layer layer) : modulePath(std::move(module)), layer_(std::move(layer))
{
    if (layer_.width() == 0)
        layer_ = sim::makeDefaultLayer(kDefaultLayerWidth, kDefaultLayerHeight);
    startNew();
}

void Document::adopt(std::unique_ptr<sim::Host> host, sim::Instance& instance, std::string path)
{
    panel_.reset();
    instance.setFrameRate(composition_.fps);
    if (host_)
        instance.setTime(instance_->time());
    host->setPickerDialog(picker);
    host_ = std::move(host); // the old host goes, and its instance with it
    instance_ = &instance;
    panel_ = std::make_unique<sim::ControlPanel>(instance);
    path_ = std::move(path);
    history.clear();
    before.reset();
    workArea_.reset();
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
    if (path_.empty())
        throw std::runtime_error("the document has no file yet: save it as one");
    saveAs(path_);
}

void Document::saveAs(const std::string& path)
{
    sim::saveProject(*instance_, path);
    path_ = path;
    history.markSaved();
}

void Document::setCurrentFrame(int frame)
{
    currentFrame_ = std::clamp(frame, 0, composition_.frameCount() - 1);
    instance_->setTime(currentFrame_ / composition_.fps);
}

void Document::setLayer(sim::Layer layer)
{
    layer_ = std::move(layer);
}

void Document::setPickerDialog(sim::Host::PickerDialog dialog)
{
    picker = std::move(dialog);
    host_->setPickerDialog(picker);
}

void Document::beginGesture()
{
    before = captureState(*instance_);
}

bool Document::endGesture()
{
    if (!before)
        return false;
    InstanceState earlier = std::move(*before);
    before.reset();
    if (captureState(*instance_).project == earlier.project)
        return false;
    history.record(std::move(earlier));
    return true;
}

bool Document::undo()
{
    return restore(history.undo(captureState(*instance_)));
}

bool Document::redo()
{
    return restore(history.redo(captureState(*instance_)));
}

bool Document::restore(const std::optional<InstanceState>& state)
{
    if (!state)
        return false;
    restoreState(*instance_, *state);
    return true;
}

} // namespace vorlane::studio
