// One drawing of the effect into the panel, for one draw event: the context the event record
// carries, the drawing reference it leads to, that reference's supplier and surface, and every
// image made through the supplier. The suites find these objects again by the references they are
// handed, and refuse references that are not alive.
#pragma once

#include "panel/drawbot_image.h"
#include "panel/drawbot_surface.h"
#include "pf_basic.h"

#include <map>
#include <memory>

namespace vorlane::sim {

class HostCore;

class DrawbotSession {
public:
    // The effect draws inside clip (canvas pixels) on a canvas at scale times the panel's size.
    DrawbotSession(HostCore& host, RgbPicture& canvas, CanvasRect clip, int scale = 1);
    // Images the effect did not release are reported as breaches and freed.
    ~DrawbotSession();

    DrawbotSession(const DrawbotSession&) = delete;
    DrawbotSession& operator=(const DrawbotSession&) = delete;

    // What the event record's contextH carries.
    PF_ContextH context() { return reinterpret_cast<PF_ContextH>(&contextTag); }

    DRAWBOT_DrawRef drawRef() { return reinterpret_cast<DRAWBOT_DrawRef>(&drawRefTag); }
    DRAWBOT_SupplierRef supplier() { return reinterpret_cast<DRAWBOT_SupplierRef>(&supplierTag); }
    DRAWBOT_SurfaceRef surfaceRef() { return reinterpret_cast<DRAWBOT_SurfaceRef>(&surfaceTag); }
    DrawbotSurface& surface() { return surface_; }

    // The image becomes an object of this session; its reference is returned.
    DRAWBOT_ImageRef adoptImage(std::unique_ptr<DrawbotImage> image);
    // Frees an image of this session; false when the reference is none of its images.
    bool releaseImage(DRAWBOT_ObjectRef ref);
    size_t liveImages() const { return images.size(); }

    // The live session that a reference belongs to, or null.
    static DrawbotSession* ofContext(PF_ContextH context);
    static DrawbotSession* ofDrawRef(DRAWBOT_DrawRef ref);
    static DrawbotSession* ofSupplier(DRAWBOT_SupplierRef ref);
    static DrawbotSession* ofSurface(DRAWBOT_SurfaceRef ref);
    static DrawbotSession* ofImage(DRAWBOT_ObjectRef ref);
    // The live image of a reference, or null.
    static DrawbotImage* imageOf(DRAWBOT_ObjectRef ref);

private:
    // The object a reference points at: what kind it is and whose.
    enum class Kind { Context, DrawRef, Supplier, Surface, Image };
    struct Tag {
        Kind kind;
        DrawbotSession* session;
    };
    struct ImageObject {
        Tag tag;
        std::unique_ptr<DrawbotImage> image;
    };
    static const Tag* liveTag(const void* ref, Kind kind);
    // The session of a live reference of that kind, or null.
    static DrawbotSession* liveSession(const void* ref, Kind kind);

    HostCore& host;
    Tag contextTag{Kind::Context, this};
    Tag drawRefTag{Kind::DrawRef, this};
    Tag supplierTag{Kind::Supplier, this};
    Tag surfaceTag{Kind::Surface, this};
    DrawbotSurface surface_;
    std::map<const void*, std::unique_ptr<ImageObject>> images;
};

} // namespace vorlane::sim
