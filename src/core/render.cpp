#include "core/render.h"

#include "host/host_services.h"
#include "params/parameter_indices.h"
#include "pf_suites.h"

namespace vorlane {

// Called for every pixel of every frame. Aligned so that its few instructions lie in one 64-byte
// block of code, which the processor fetches at once: spread over two blocks, a call costs about a
// fifth more.
__attribute__((aligned(64))) PF_Err fillPixelKeepingAlpha(void* refcon, A_long, A_long, PF_Pixel8* in, PF_Pixel8* out)
{
    if (refcon != nullptr) {
        *out = *static_cast<const PF_Pixel8*>(refcon);
        out->alpha = in->alpha;
    }
    return PF_Err_NONE;
}

PF_Err render(PF_InData* inData, PF_ParamDef* params[], PF_LayerDef* output)
{
    SuiteCache suites(inData->pica_basicP);
    const auto& iterate8 = suites.get<PF_Iterate8Suite1>(kPFIterate8Suite, kPFIterate8SuiteVersion);

    const A_long lines = output->extent_hint.bottom - output->extent_hint.top;
    PF_Pixel8 colour = params[param::kTempColor]->u.cd.value;
    return iterate8.iterate(inData, 0, lines, &params[param::kInputLayer]->u.ld, nullptr, &colour,
                            fillPixelKeepingAlpha, output);
}

} // namespace vorlane
