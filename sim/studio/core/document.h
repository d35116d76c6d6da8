// The document the studio edits: one effect instance applied to a layer, in a host of its own, with
// the file it came from, its undo history and whether it holds changes not yet saved.
#pragma once

#include "assembly/host.h"
#include "instance_state.h"
#include "model/layer.h"
#include "panel/control_panel.h"
#include "project_scene.h"
#include "streams/expression_chain.h"
#include "undo_stack.h"
#include "work_area.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::studio {

using sim::Composition;

class Document {
public:
    // The effect applied with its defaults to the layer given (the built-in one when empty), read
    // from layerPath (empty for the built-in layer).
    Document(std::string modulePath, sim::Layer layer, std::string layerPath = "");

    // The effect applied afresh to the same layer, with no file and nothing to save.
    void startNew();
    // Opens a project in a new host, as a fresh host would, so it drifts exactly as it renders
    // anywhere else, with its composition, layer and view. A file that cannot be opened throws
    // sim::ProjectError and changes nothing. A layer image that cannot be read leaves the built-in
    // layer in its place (its path is kept for saving) and says so in openingNote.
    void open(const std::string& path);
    // What the user should know about the project last opened; empty when nothing.
    const std::string& openingNote() const { return openingNote_; }
    // Saves to the file it came from, or to a new one; the old file is left whole on failure, which
    // throws.
    void save();
    void saveAs(const std::string& path);
    const std::string& path() const { return path_; }
    bool unsaved() const { return !history.atSavedState() || sceneChanged; }

    sim::Layer& layer() { return layer_; }
    // The layer the effect is applied to, read from path (empty for the built-in layer).
    void setLayer(sim::Layer layer, std::string path);
    const std::string& layerPath() const { return scene.layerPath; }
    const Composition& composition() const { return scene.composition; }
    // A new composition; the built-in layer is made again at its size (an image keeps its own).
    void setComposition(const Composition& composition);
    // Where the user left the view (time, work area, zoom), saved with the project; not a change
    // to save by itself.
    const sim::ProjectView& view() const { return scene.view; }
    void setView(const sim::ProjectView& view) { scene.view = view; }

    // The frame the views show, kept within the composition: the view's time, and the instance's.
    int currentFrame() const;
    void setCurrentFrame(int frame);
    // The frames playback loops over and exports render, kept in the view; none is the whole
    // composition.
    std::optional<FrameSpan> workArea() const;
    void setWorkArea(std::optional<FrameSpan> area);
    // The work area within the composition as it is now, or the whole composition.
    FrameSpan framesToPlay() const { return studio::framesToPlay(workArea(), composition().frameCount()); }

    // Everything the document's instance evaluates through instance() and panel(), and undo and
    // redo, spends the budget shared while one is open (see setBudgetEnding).
    sim::Host& host() { return *host_; }
    sim::Instance& instance()
    {
        shareBudget();
        return *instance_;
    }
    sim::ControlPanel& panel()
    {
        shareBudget();
        return *panel_;
    }

    // How a program that handles one message at a time ends a budget of the instance's expressions:
    // given the function that ends it as a budget opens, it runs it once the message under way has
    // been handled (the studio's window). Everything evaluated until then spends that one budget, so
    // that one action of the user's costs at most one budget whatever the expressions do. Without it
    // (empty, as at first), each evaluation has a budget of its own.
    using BudgetEnding = std::function<void(std::function<void()> end)>;
    void setBudgetEnding(BudgetEnding ending);
    // What the instance's expressions had to say since the last call (expressions turned off, or
    // left out for want of budget), oldest first.
    std::vector<std::string> takeExpressionNotes();

    // Every user gesture (a number drag, a checkbox, a gradient gesture from press to release) is
    // one undo step: begin keeps the state from before; end records it when the gesture changed
    // anything, under the name given or, without one, the name of what changed (gestureName), and
    // tells whether it did.
    void beginGesture();
    bool endGesture(const std::string& name = {});
    bool inGesture() const { return before.has_value(); }

    // A gesture still under way that has changed a value is the step undo takes back: undo ends it
    // first (the mouse wheel's turns have no release that ends them).
    bool canUndo() const { return history.canUndo() || !gestureUnderWay().empty(); }
    bool canRedo() const { return history.canRedo(); }
    // What undo would take back and redo do again ("Move Stop", "Change Frequency"); empty when
    // there is nothing.
    std::string undoName() const;
    std::string redoName() const { return history.redoName(); }
    bool undo();
    bool redo();

    // How the host asks for a colour; kept for every host the document makes.
    void setPickerDialog(sim::Host::PickerDialog dialog);

private:
    // Opens the budget shared until the program ends it, when it has a way to and none is open; one
    // that goes on from work that took some time starts with that much less.
    void shareBudget(std::chrono::steady_clock::duration spentBefore = {});
    void adopt(std::unique_ptr<sim::Host> host, sim::Instance& instance, std::string path);
    // Puts a state from the history in place; false when there was none.
    bool restore(const std::optional<InstanceState>& state);
    // The name of what the gesture under way has changed so far; empty when none is or it changed no
    // value.
    std::string gestureUnderWay() const;

    // The built-in layer at the composition's size, unless the layer is an image.
    void makeBuiltInLayer();

    std::string modulePath;
    sim::Layer layer_;
    sim::ProjectScene scene;
    bool sceneChanged = false;
    std::string openingNote_;
    sim::Host::PickerDialog picker;
    std::unique_ptr<sim::Host> host_;
    sim::Instance* instance_ = nullptr;
    std::unique_ptr<sim::ControlPanel> panel_;
    BudgetEnding budgetEnding;
    // The budget shared until it is ended, apart from the document, so that an ending that comes
    // after the document has gone finds nothing to end; gone before the host it spends from.
    std::shared_ptr<std::optional<sim::ExpressionChain::SharedBudget>> budget =
        std::make_shared<std::optional<sim::ExpressionChain::SharedBudget>>();
    std::string path_;
    UndoStack<InstanceState> history;
    std::optional<InstanceState> before;
};

} // namespace vorlane::studio
