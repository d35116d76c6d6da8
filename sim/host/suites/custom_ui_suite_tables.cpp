// The custom-UI suite: the drawing reference of a draw event's context.
#include "model/host_call.h"
#include "model/host_core.h"
#include "panel/drawbot_session.h"
#include "suites/suite_tables.h"

namespace vorlane::sim {

namespace {

PF_Err getDrawingReference(PF_ContextH context, DRAWBOT_DrawRef* reference)
{
    HostCallScope call(HostCore::current(), HostFunction::GetDrawingReference);
    if (call.injected())
        return call.injectedCode();
    DrawbotSession* session = DrawbotSession::ofContext(context);
    if (session == nullptr || reference == nullptr) {
        // Only a draw event's context leads to a drawing.
        call.addArgument("refused: no drawing context");
        call.setResult(PF_Err_BAD_CALLBACK_PARAM);
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *reference = session->drawRef();
    return PF_Err_NONE;
}

const PF_EffectCustomUISuite1 customUiSuite{getDrawingReference};

} // namespace

void registerCustomUISuites(SuiteRegistry& registry)
{
    registry.add(kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion, &customUiSuite);
}

} // namespace vorlane::sim
