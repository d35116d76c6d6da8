#include "event_guard.h"

#include "parameter_indices.h"

namespace vorlane {

PF_Err guardEvent(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_EventExtra* extra)
{
    if (extra == nullptr || extra->effect_win.index != param::kColorGradient)
        return PF_Err_NONE;
    return PF_Err_NONE;
}

} // namespace vorlane
