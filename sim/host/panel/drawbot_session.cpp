/*
 * Keeps one process-wide set of the addresses handed out as Drawbot references, so a reference the
 * suites receive is checked before it is read as a Tag. A session adds its four fixed tags when
 * built and each image's tag on adoption; release and the destructor remove them. Lookups test the
 * set under the mutex, then the kind, and only then follow the session pointer, so a reference of
 * an ended session or of another kind gives null.
 */
#include "panel/drawbot_session.h"

#include "model/host_core.h"

#include <mutex>
#include <set>

namespace vorlane::sim {

namespace {

// Every reference handed out and not yet taken back, across all live sessions.
std::mutex liveMutex;
// A function-local static, so the set exists before the first session registers, whatever the
// order of static initialisation.
std::set<const void*>& liveRefs()
{
    static std::set<const void*> refs;
    return refs;
}

void markLive(const void* ref)
{
    const std::lock_guard<std::mutex> lock(liveMutex);
    liveRefs().insert(ref);
}

void markDead(const void* ref)
{
    const std::lock_guard<std::mutex> lock(liveMutex);
    liveRefs().erase(ref);
}

} // namespace

DrawbotSession::DrawbotSession(HostCore& owner, RgbPicture& canvas, CanvasRect clip, int scale)
    : host(owner), surface_(canvas, clip, scale)
{
    for (const Tag* tag : {&contextTag, &drawRefTag, &supplierTag, &surfaceTag})
        markLive(tag);
}

DrawbotSession::~DrawbotSession()
{
    // Leftover images are reported once, as a count; their marks go next, and the map frees them
    // with the session.
    if (!images.empty())
        host.reportBreach(BreachKind::DrawbotObject,
                          std::to_string(images.size()) + " Drawbot image(s) not released during Event");
    for (const auto& [ref, object] : images)
        markDead(ref);
    for (const Tag* tag : {&contextTag, &drawRefTag, &supplierTag, &surfaceTag})
        markDead(tag);
}

DRAWBOT_ImageRef DrawbotSession::adoptImage(std::unique_ptr<DrawbotImage> image)
{
    auto object = std::make_unique<ImageObject>(ImageObject{Tag{Kind::Image, this}, std::move(image)});
    // The reference is the tag's address inside the heap object, which stays in place as the map
    // changes, so it holds until release.
    const void* ref = &object->tag;
    images.emplace(ref, std::move(object));
    markLive(ref);
    return reinterpret_cast<DRAWBOT_ImageRef>(const_cast<void*>(ref));
}

bool DrawbotSession::releaseImage(DRAWBOT_ObjectRef ref)
{
    const auto it = images.find(ref);
    if (it == images.end())
        return false;
    // Unmarked before the erase so that a lookup cannot find a reference whose object is already
    // freed.
    markDead(ref);
    images.erase(it);
    return true;
}

const DrawbotSession::Tag* DrawbotSession::liveTag(const void* ref, Kind kind)
{
    const std::lock_guard<std::mutex> lock(liveMutex);
    if (ref == nullptr || liveRefs().count(ref) == 0)
        return nullptr;
    const Tag* tag = static_cast<const Tag*>(ref);
    return tag->kind == kind ? tag : nullptr;
}

DrawbotSession* DrawbotSession::liveSession(const void* ref, Kind kind)
{
    const Tag* tag = liveTag(ref, kind);
    return tag != nullptr ? tag->session : nullptr;
}

DrawbotSession* DrawbotSession::ofContext(PF_ContextH context)
{
    return liveSession(context, Kind::Context);
}

DrawbotSession* DrawbotSession::ofDrawRef(DRAWBOT_DrawRef ref)
{
    return liveSession(ref, Kind::DrawRef);
}

DrawbotSession* DrawbotSession::ofSupplier(DRAWBOT_SupplierRef ref)
{
    return liveSession(ref, Kind::Supplier);
}

DrawbotSession* DrawbotSession::ofSurface(DRAWBOT_SurfaceRef ref)
{
    return liveSession(ref, Kind::Surface);
}

DrawbotSession* DrawbotSession::ofImage(DRAWBOT_ObjectRef ref)
{
    return liveSession(ref, Kind::Image);
}

DrawbotImage* DrawbotSession::imageOf(DRAWBOT_ObjectRef ref)
{
    const Tag* tag = liveTag(ref, Kind::Image);
    // adoptImage and releaseImage add and remove the map entry and the live mark together, so a
    // live Image tag has its entry and at() finds it.
    return tag != nullptr ? tag->session->images.at(ref)->image.get() : nullptr;
}

} // namespace vorlane::sim
