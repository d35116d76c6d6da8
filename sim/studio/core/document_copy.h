// The document as an export renders it: its instance copied into a host of its own, opened from the
// instance's project as a saved project opens, with a copy of its layer, its composition and the
// frames to render (the work area, or the whole composition). The copy is made on the thread that
// owns the document; from then on one other thread may use it alone, while the document goes on
// with the thread that owns it.
#pragma once

#include "document.h"

#include <memory>

namespace vorlane::studio {

class DocumentCopy {
public:
    // Throws what opening the project throws (sim::ProjectError, std::runtime_error).
    explicit DocumentCopy(Document& document);

    sim::Instance& instance() { return *instance_; }
    sim::Layer& layer() { return layer_; }
    const Composition& composition() const { return composition_; }
    const FrameSpan& frames() const { return frames_; }

private:
    std::unique_ptr<sim::Host> host;
    sim::Instance* instance_;
    sim::Layer layer_;
    Composition composition_;
    FrameSpan frames_;
};

} // namespace vorlane::studio
