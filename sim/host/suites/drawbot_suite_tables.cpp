// The four Drawbot suites: the drawing reference's supplier and surface, images made from the
// effect's pixels, and the surface's transform, interpolation and image drawing. Paths are not
// drawn by this host: the path suite is handed out, but its calls fail.
#include "model/host_call.h"
#include "model/host_core.h"
#include "panel/drawbot_session.h"
#include "suites/suite_tables.h"

#include <cstdio>
#include <string>

namespace vorlane::sim {

namespace {

// Prints with %g, six significant digits in the shorter of fixed or exponent form, so 0.5 prints
// as 0.5 and 0.0000001 as 1e-07.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Renders the 3x3 matrix row by row, so the identity reads matrix=[[1, 0, 0], [0, 1, 0], [0, 0,
// 1]].
std::string matrixText(const DRAWBOT_MatrixF32& m)
{
    std::string text = "matrix=[";
    for (int r = 0; r < 3; ++r) {
        text += r == 0 ? "[" : ", [";
        for (int c = 0; c < 3; ++c)
            text += (c == 0 ? "" : ", ") + number(m.mat[r][c]);
        text += "]";
    }
    return text + "]";
}

// A call the host cannot serve with the arguments given.
PF_Err refuse(HostCallScope& call, const std::string& why)
{
    call.addArgument("refused: " + why);
    call.setResult(PF_Err_BAD_CALLBACK_PARAM);
    return PF_Err_BAD_CALLBACK_PARAM;
}

// Answers with the supplier of the session that owns the drawing reference. An unknown reference
// or a null out-pointer is refused, and *supplier is left untouched.
PF_Err getSupplier(DRAWBOT_DrawRef ref, DRAWBOT_SupplierRef* supplier)
{
    HostCallScope call(HostCore::current(), HostFunction::GetSupplier);
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofDrawRef(ref);
    if (session == nullptr || supplier == nullptr)
        return refuse(call, "no drawing reference");
    *supplier = session->supplier();
    return PF_Err_NONE;
}

// Works like getSupplier but hands back the session's surface reference.
PF_Err getSurface(DRAWBOT_DrawRef ref, DRAWBOT_SurfaceRef* surface)
{
    HostCallScope call(HostCore::current(), HostFunction::GetSurface);
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofDrawRef(ref);
    if (session == nullptr || surface == nullptr)
        return refuse(call, "no drawing reference");
    *surface = session->surfaceRef();
    return PF_Err_NONE;
}

PF_Err newImageFromBuffer(DRAWBOT_SupplierRef ref, int width, int height, int rowBytes, DRAWBOT_PixelLayout layout,
                          const void* data, DRAWBOT_ImageRef* image)
{
    // The size and layout are logged before the injection check, so an injected failure still
    // shows what was asked for.
    HostCallScope call(HostCore::current(), HostFunction::NewImageFromBuffer,
                       "width=" + std::to_string(width) + " height=" + std::to_string(height) +
                           " row_bytes=" + std::to_string(rowBytes) + " layout=" + std::to_string(layout));
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofSupplier(ref);
    if (session == nullptr || image == nullptr)
        return refuse(call, "no supplier");
    // bufferProblem names a reason when the buffer cannot be read as described, and that reason
    // becomes the refusal's text. Only a buffer that passes is wrapped and adopted by the session.
    if (const auto problem = DrawbotImage::bufferProblem(width, height, rowBytes, layout, data))
        return refuse(call, *problem);
    *image = session->adoptImage(std::make_unique<DrawbotImage>(width, height, rowBytes, layout, data));
    return PF_Err_NONE;
}

// Unlike the other calls, the injection check comes last. The image is checked and released first,
// so an injected failure still frees it and still reports breaches.
PF_Err releaseObject(DRAWBOT_ObjectRef ref)
{
    HostCore& host = HostCore::current();
    HostCallScope call(host, HostFunction::ReleaseObject);
    // A ref that is not a live image is both reported as a breach and refused, so nothing is
    // released.
    const DrawbotImage* image = DrawbotSession::imageOf(ref);
    if (image == nullptr) {
        host.reportBreach(BreachKind::DrawbotObject, "DRAWBOT ReleaseObject of an object that is not a live image");
        return refuse(call, "not a live image");
    }
    // Changed pixels are reported, but the release still goes ahead.
    if (!image->unchangedSinceCreation())
        host.reportBreach(BreachKind::DrawbotObject, "the pixels of a Drawbot image changed while the host held it");
    DrawbotSession::ofImage(ref)->releaseImage(ref);
    // A release made to fail still frees the object: the effect has done its part.
    return call.injected() ? static_cast<PF_Err>(call.injectedCode()) : PF_Err_NONE;
}

PF_Err transform(DRAWBOT_SurfaceRef ref, const DRAWBOT_MatrixF32* m)
{
    // The matrix is logged only when m is non-null; a null m is refused below.
    HostCallScope call(HostCore::current(), HostFunction::Transform, m != nullptr ? matrixText(*m) : "");
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofSurface(ref);
    if (session == nullptr || m == nullptr)
        return refuse(call, "no surface");
    // The surface holds the transform, and drawImage below refuses when the transform it holds
    // cannot be inverted.
    session->surface().transform(*m);
    return PF_Err_NONE;
}

PF_Err setInterpolationPolicy(DRAWBOT_SurfaceRef ref, DRAWBOT_InterpolationPolicy policy)
{
    HostCallScope call(HostCore::current(), HostFunction::SetInterpolationPolicy, "policy=" + std::to_string(policy));
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofSurface(ref);
    if (session == nullptr)
        return refuse(call, "no surface");
    // Only values from None through High are accepted. Anything outside that range is refused, and
    // the surface keeps its previous policy.
    if (policy < kDRAWBOT_InterpolationPolicy_None || policy > kDRAWBOT_InterpolationPolicy_High)
        return refuse(call, "unknown policy");
    session->surface().setInterpolation(policy);
    return PF_Err_NONE;
}

PF_Err drawImage(DRAWBOT_SurfaceRef ref, DRAWBOT_ImageRef imageRef, const DRAWBOT_PointF32* origin, float alpha)
{
    HostCallScope call(HostCore::current(), HostFunction::DrawImage);
    // Arguments are logged before the injection check, so origin and alpha appear even for an
    // injected failure. A null origin is simply left out of the log.
    if (origin != nullptr)
        call.addArgument("origin=(" + number(origin->x) + ", " + number(origin->y) + ")");
    call.addArgument("alpha=" + number(alpha));
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofSurface(ref);
    // The image is looked up on its own, not through this surface's session; only whether it is
    // live is checked.
    const DrawbotImage* image = DrawbotSession::imageOf(imageRef);
    if (session == nullptr || image == nullptr || origin == nullptr)
        return refuse(call, "no surface or image");
    // drawImage returns false when the surface transform cannot be inverted, for example a matrix
    // that scales by zero.
    if (!session->surface().drawImage(*image, *origin, alpha))
        return refuse(call, "transform cannot be inverted");
    return PF_Err_NONE;
}

// Path calls are logged and refused with PF_Err_BAD_CALLBACK_PARAM. They make no injection check,
// so they fail the same way either way.
PF_Err moveTo(DRAWBOT_PathRef, float, float)
{
    HostCallScope call(HostCore::current(), HostFunction::MoveTo);
    return refuse(call, "paths are not drawn");
}

PF_Err lineTo(DRAWBOT_PathRef, float, float)
{
    HostCallScope call(HostCore::current(), HostFunction::LineTo);
    return refuse(call, "paths are not drawn");
}

// The tables are static consts, so the pointers registered below stay valid for the whole run.
const DRAWBOT_DrawbotSuite1 drawSuite{getSupplier, getSurface};
const DRAWBOT_SupplierSuite1 supplierSuite{newImageFromBuffer, releaseObject};
const DRAWBOT_SurfaceSuite1 surfaceSuite{transform, setInterpolationPolicy, drawImage};
const DRAWBOT_PathSuite1 pathSuite{moveTo, lineTo};

} // namespace

// Registers each of the four Drawbot suites at version 1 under its own suite name.
void registerDrawbotSuites(SuiteRegistry& registry)
{
    registry.add(kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuite_Version1, &drawSuite);
    registry.add(kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuite_Version1, &supplierSuite);
    registry.add(kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuite_Version1, &surfaceSuite);
    registry.add(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1, &pathSuite);
}

} // namespace vorlane::sim
