/*
 * Keeps one effect instance, its host, its control panel, the scene and the undo history in step
 * as the studio starts, opens, edits and saves a project. Every new instance, from startNew or
 * open, goes through adopt, which replaces host, instance and panel together and clears the
 * history. Edits become undo steps through beginGesture and endGesture, which compare captured
 * states; setLayer and setComposition mark scene changes the history does not track. Evaluation
 * spends a shared expression budget, opened by shareBudget and ended through the function given to
 * setBudgetEnding.
 */
#include "document.h"

#include "gesture_name.h"
#include "media/png_file.h"
#include "model/apply_effect.h"
#include "project_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace vorlane::studio {

Document::Document(std::string module, sim::Layer layer, std::string layerPath)
    : modulePath(std::move(module)), layer_(std::move(layer))
{
    // A layer of width 0 means none was given: the built-in layer is used at the composition's
    // size and layerPath is ignored.
    if (layer_.width() == 0)
        makeBuiltInLayer();
    else
        scene.layerPath = std::move(layerPath);
    startNew();
}

void Document::makeBuiltInLayer()
{
    scene.layerPath.clear();
    // The built-in layer is made again only when its size differs, so one of the right size is
    // kept.
    if (layer_.width() != scene.composition.width || layer_.height() != scene.composition.height)
        layer_ = sim::makeDefaultLayer(scene.composition.width, scene.composition.height);
}

void Document::adopt(std::unique_ptr<sim::Host> host, sim::Instance& instance, std::string path)
{
    budget->reset(); // spent from the old instance's expressions
    // The panel, built on the old instance, goes before the old host and its instance do.
    panel_.reset();
    instance.setFrameRate(scene.composition.fps);
    // Only a later adopt carries the time over; on the first, from the constructor, there is no
    // earlier instance.
    if (host_)
        instance.setTime(instance_->time());
    // The picker is given to each new host, so a dialog set once lasts through opens and startNew.
    host->setPickerDialog(picker);
    host_ = std::move(host); // the old host goes, and its instance with it
    instance_ = &instance;
    panel_ = std::make_unique<sim::ControlPanel>(instance);
    path_ = std::move(path);
    // States of the old instance no longer apply; clearing before also drops a gesture under way
    // without recording it.
    history.clear();
    before.reset();
    sceneChanged = false;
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
    const auto started = std::chrono::steady_clock::now();
    auto host = std::make_unique<sim::Host>(modulePath);
    sim::ProjectScene opened;
    // openProject throws before anything of the document has changed, so a failed open leaves it
    // as it was.
    sim::Instance& instance = sim::openProject(*host, path, &opened);
    openingNote_.clear();
    std::optional<sim::Layer> image;
    if (!opened.layerPath.empty()) {
        try {
            image = sim::readLayerPng(opened.layerPath);
        } catch (const std::exception& error) {
            openingNote_ = "The project's layer image cannot be used: " + std::string(error.what()) +
                           ".\nThe built-in layer is shown in its place; the project still names the image, so "
                           "putting the file back (or choosing another with Open Layer Image) brings it back.";
        }
    }
    // Taken from the old scene before it is overwritten.
    const bool hadImage = !scene.layerPath.empty();
    scene = opened;
    if (image) {
        layer_ = std::move(*image);
        // The layer fills the composition, whatever size the image has now.
        scene.composition.width = layer_.width();
        scene.composition.height = layer_.height();
    } else if (hadImage || !opened.layerPath.empty() || layer_.width() != scene.composition.width ||
               layer_.height() != scene.composition.height)
        layer_ = sim::makeDefaultLayer(scene.composition.width, scene.composition.height);
    adopt(std::move(host), instance, path);
    // Opening evaluated the project's expressions once; showing it goes on with what is left of that
    // time's budget, so that an action that opens a project costs one budget too.
    shareBudget(std::chrono::steady_clock::now() - started);
}

void Document::setBudgetEnding(BudgetEnding ending)
{
    budget->reset();
    budgetEnding = std::move(ending);
}

void Document::shareBudget(std::chrono::steady_clock::duration spentBefore)
{
    // With no ending set, each evaluation has its own budget; with one open already, it is not
    // restarted.
    if (!budgetEnding || budget->has_value())
        return;
    budget->emplace(instance_->expressions(), spentBefore);
    // The ending holds only a weak pointer: once the document is gone, lock fails and nothing
    // happens; otherwise the optional is emptied so the next shareBudget opens a fresh budget.
    budgetEnding([shared = std::weak_ptr<std::optional<sim::ExpressionChain::SharedBudget>>(budget)] {
        if (const auto open = shared.lock())
            open->reset();
    });
}

std::vector<std::string> Document::takeExpressionNotes()
{
    return instance_->expressions().takeErrors();
}

void Document::save()
{
    if (path_.empty())
        throw std::runtime_error("the document has no file yet: save it as one");
    saveAs(path_);
}

void Document::saveAs(const std::string& path)
{
    sim::saveProject(*instance_, path, &scene);
    path_ = path;
    history.markSaved();
    sceneChanged = false;
}

int Document::currentFrame() const
{
    // The time is rounded to the nearest frame, then clamped: 1.0 s at 29.97 fps gives frame 30.
    const int frame = static_cast<int>(std::lround(scene.view.time * scene.composition.fps));
    return std::clamp(frame, 0, scene.composition.frameCount() - 1);
}

void Document::setCurrentFrame(int frame)
{
    // An int divided by the double fps gives seconds: frame 45 at 30 fps is 1.5 s.
    scene.view.time = std::clamp(frame, 0, scene.composition.frameCount() - 1) / scene.composition.fps;
    instance_->setTime(scene.view.time);
}

std::optional<FrameSpan> Document::workArea() const
{
    if (!scene.view.workArea)
        return std::nullopt;
    return FrameSpan{scene.view.workArea->first, scene.view.workArea->second};
}

void Document::setWorkArea(std::optional<FrameSpan> area)
{
    if (area)
        scene.view.workArea = std::make_pair(area->first, area->last);
    else
        scene.view.workArea.reset();
}

void Document::setLayer(sim::Layer layer, std::string path)
{
    layer_ = std::move(layer);
    // The layer fills the composition.
    sceneChanged =
        sceneChanged || layer_.width() != scene.composition.width || layer_.height() != scene.composition.height;
    scene.composition.width = layer_.width();
    scene.composition.height = layer_.height();
    sceneChanged = sceneChanged || path != scene.layerPath;
    scene.layerPath = std::move(path);
}

void Document::setComposition(const Composition& composition)
{
    if (composition == scene.composition)
        return;
    scene.composition = composition;
    sceneChanged = true;
    instance_->setFrameRate(composition.fps);
    // A layer read from an image keeps its own size; only the built-in layer follows the
    // composition.
    if (scene.layerPath.empty())
        makeBuiltInLayer();
    // The view's time and work area stay inside the composition.
    const int last = composition.frameCount() - 1;
    // The time is held to the last frame's time; the work area is dropped only when its end lies
    // past the last frame.
    scene.view.time = std::min(scene.view.time, last / composition.fps);
    if (scene.view.workArea && scene.view.workArea->second > last)
        scene.view.workArea.reset();
}

void Document::setPickerDialog(sim::Host::PickerDialog dialog)
{
    picker = std::move(dialog);
    // host_ exists from the constructor on, so the dialog takes effect at once as well as for
    // later hosts.
    host_->setPickerDialog(picker);
}

void Document::beginGesture()
{
    before = captureState(*instance_);
}

bool Document::endGesture(const std::string& name)
{
    // Without a beginGesture first, nothing is recorded.
    if (!before)
        return false;
    InstanceState earlier = std::move(*before);
    before.reset();
    InstanceState now = captureState(*instance_);
    // Only the project part of the states is compared; a gesture that left the project as it was
    // records no step.
    if (now.project == earlier.project)
        return false;
    std::string named = name.empty() ? gestureName(earlier.streams, now.streams) : name;
    history.record(std::move(earlier), named.empty() ? "Change" : std::move(named));
    return true;
}

std::string Document::gestureUnderWay() const
{
    // Names what changed between the state kept at begin and the instance's streams now.
    return before ? gestureName(before->streams, streamsOf(*instance_)) : std::string();
}

std::string Document::undoName() const
{
    const std::string underWay = gestureUnderWay();
    return underWay.empty() ? history.undoName() : underWay;
}

bool Document::undo()
{
    // A gesture under way is ended first, so its change is the step that undo takes back.
    endGesture();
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
    // Restoring evaluates the instance, so it spends the shared budget like any other evaluation.
    shareBudget();
    restoreState(*instance_, *state);
    return true;
}

} // namespace vorlane::studio
