// The document the studio edits: one effect instance applied to a layer, in a host of its own, with
// the file it came from, its undo history and whether it holds changes not yet saved.
#pragma once

#include "assembly/host.h"
#include "instance_state.h"
#include "model/layer.h"
#include "panel/control_panel.h"
#include "undo_stack.h"
#include "work_area.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorlane::studio {

// The composition the studio plays: the demo's frame rate and duration.
struct Composition {
    double fps = 30.0;
    double duration = 5.0;
    int frameCount() const { return static_cast<int>(duration * fps + 0.5); }
};

class Document {
public:
    // The effect applied with its defaults to the layer given (the built-in one when empty).
    Document(std::string modulePath, sim::Layer layer);

    // The effect applied afresh to the same layer, with no file and nothing to save.
    void startNew();
    // Opens a project in a new host, as a fresh host would, so it drifts exactly as it renders
    // anywhere else. A file that cannot be opened throws sim::ProjectError and changes nothing.
    void open(const std::string& path);
    // Saves to the file it came from, or to a new one; the old file is left whole on failure, which
    // throws.
    void save();
    void saveAs(const std::string& path);
    const std::string& path() const { return path_; }
    bool unsaved() const { return !history.atSavedState(); }

    sim::Layer& layer() { return layer_; }
    void setLayer(sim::Layer layer);
    const Composition& composition() const { return composition_; }

    // The frame the views show, kept within the composition; the instance's time is its time.
    int currentFrame() const { return currentFrame_; }
    void setCurrentFrame(int frame);
    // The frames playback loops over and exports render; none (a new or opened document) is the
    // whole composition.
    const std::optional<FrameSpan>& workArea() const { return workArea_; }
    void setWorkArea(std::optional<FrameSpan> area) { workArea_ = area; }
    // The work area within the composition as it is now, or the whole composition.
    FrameSpan framesToPlay() const { return studio::framesToPlay(workArea_, composition_.frameCount()); }

    sim::Host& host() { return *host_; }
    sim::Instance& instance() { return *instance_; }
    sim::ControlPanel& panel() { return *panel_; }

    // Every user gesture (a number drag, a checkbox, a gradient gesture from press to release) is
    // one undo step: begin keeps the state from before; end records it when the gesture changed
    // anything, and tells whether it did.
    void beginGesture();
    bool endGesture();
    bool inGesture() const { return before.has_value(); }

    bool canUndo() const { return history.canUndo(); }
    bool canRedo() const { return history.canRedo(); }
    bool undo();
    bool redo();

    // How the host asks for a colour; kept for every host the document makes.
    void setPickerDialog(sim::Host::PickerDialog dialog);

private:
    void adopt(std::unique_ptr<sim::Host> host, sim::Instance& instance, std::string path);
    // Puts a state from the history in place; false when there was none.
    bool restore(const std::optional<InstanceState>& state);

    std::string modulePath;
    sim::Layer layer_;
    Composition composition_;
    int currentFrame_ = 0;
    std::optional<FrameSpan> workArea_;
    sim::Host::PickerDialog picker;
    std::unique_ptr<sim::Host> host_;
    sim::Instance* instance_ = nullptr;
    std::unique_ptr<sim::ControlPanel> panel_;
    std::string path_;
    UndoStack<InstanceState> history;
    std::optional<InstanceState> before;
};

} // namespace vorlane::studio
