#include "bridge/drawbot_blit.h"

#include "drawbot_suites.h"
#include "host/host_services.h"

#include <array>
#include <optional>

namespace vorlane {

namespace {

// The four Drawbot suites, acquired in this order; the first refusal stops the acquisition.
struct DrawbotSuites {
    std::array<std::optional<ScopedSuite>, 4> scoped;

    DrawbotSuites(const PF_InData* inData, PF_OutData* outData, PF_Err& err)
    {
        static constexpr const char* kNames[] = {kDRAWBOT_DrawSuite, kDRAWBOT_SupplierSuite, kDRAWBOT_SurfaceSuite,
                                                 kDRAWBOT_PathSuite};
        for (size_t i = 0; i < scoped.size() && err == PF_Err_NONE; ++i) {
            scoped[i].emplace(inData, outData, kNames[i], 1);
            err = scoped[i]->error();
        }
    }

    const DRAWBOT_DrawbotSuite1& draw() const { return scoped[0]->get<DRAWBOT_DrawbotSuite1>(); }
    const DRAWBOT_SupplierSuite1& supplier() const { return scoped[1]->get<DRAWBOT_SupplierSuite1>(); }
    const DRAWBOT_SurfaceSuite1& surface() const { return scoped[2]->get<DRAWBOT_SurfaceSuite1>(); }

    // Gives every acquired suite back; the first refused release is returned.
    PF_Err release()
    {
        PF_Err err = PF_Err_NONE;
        for (auto& suite : scoped)
            if (suite) {
                const PF_Err released = suite->release();
                if (err == PF_Err_NONE)
                    err = released;
            }
        return err;
    }
};

// The host's drawing reference for the event's context, through the custom-UI suite, which is
// given back at once.
PF_Err getDrawingReference(const PF_InData* inData, PF_OutData* outData, PF_ContextH context,
                           DRAWBOT_DrawRef& reference)
{
    ScopedSuite customUi(inData, outData, kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion);
    if (!customUi.ok())
        return customUi.error();
    PF_Err err = customUi.get<PF_EffectCustomUISuite1>().PF_GetDrawingReference(context, &reference);
    const PF_Err released = customUi.release();
    return err != PF_Err_NONE ? err : released;
}

// Scales drawing on the surface down by the scale factor.
DRAWBOT_MatrixF32 downscale(float scale)
{
    DRAWBOT_MatrixF32 m{};
    m.mat[0][0] = 1.0f / scale;
    m.mat[1][1] = 1.0f / scale;
    m.mat[2][2] = 1.0f;
    return m;
}

} // namespace

PF_Err blitImage(const PF_InData* inData, PF_OutData* outData, const PF_EventExtra& extra, float x, float y,
                 const void* pixels, int width, int height, int stride, float scale)
{
    PF_Err err = PF_Err_NONE;
    DrawbotSuites suites(inData, outData, err);

    DRAWBOT_DrawRef reference = nullptr;
    if (err == PF_Err_NONE)
        err = getDrawingReference(inData, outData, extra.contextH, reference);

    DRAWBOT_SupplierRef supplier = nullptr;
    DRAWBOT_SurfaceRef surface = nullptr;
    if (err == PF_Err_NONE)
        err = suites.draw().GetSupplier(reference, &supplier);
    if (err == PF_Err_NONE)
        err = suites.draw().GetSurface(reference, &surface);

    if (err == PF_Err_NONE) {
        // Its result does not matter: an untransformed surface still shows the image.
        const DRAWBOT_MatrixF32 m = downscale(scale);
        suites.surface().Transform(surface, &m);
    }

    DRAWBOT_ImageRef image = nullptr;
    if (err == PF_Err_NONE)
        err = suites.supplier().NewImageFromBuffer(supplier, width, height, stride, kDRAWBOT_PixelLayout_24BGR, pixels,
                                                   &image);

    // After the transform, this lands the image's top-left corner at (x, y).
    const DRAWBOT_PointF32 origin{x * scale, y * scale};
    if (err == PF_Err_NONE)
        err = suites.surface().SetInterpolationPolicy(surface, kDRAWBOT_InterpolationPolicy_Med);
    if (err == PF_Err_NONE)
        err = suites.surface().DrawImage(surface, image, &origin, 1.0f);

    // The host's image goes before the caller frees the pixels it wraps.
    if (image != nullptr) {
        const PF_Err released = suites.supplier().ReleaseObject(image);
        if (err == PF_Err_NONE)
            err = released;
    }

    const PF_Err released = suites.release();
    return err != PF_Err_NONE ? err : released;
}

} // namespace vorlane
