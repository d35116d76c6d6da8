// Level 2: everything the effect takes from the host goes back.
#include "assembly/host.h"
#include "clean_shutdown.h"
#include "scenarios.h"
#include "validation.h"

#include <memory>

namespace vorlane::sim {

namespace {

// A host that has run a whole session and shut down, for its breaches to be read.
std::unique_ptr<Host> hostAfterSession(const std::string& modulePath)
{
    auto host = std::make_unique<Host>(modulePath);
    runWholeSession(*host);
    host->shutdown();
    return host;
}

void suitesReleased(CheckContext& context)
{
    requireNoBreach(*hostAfterSession(context.options.modulePath), {BreachKind::Suite});
}

void handlesDisposed(CheckContext& context)
{
    const auto host = hostAfterSession(context.options.modulePath);
    requireNoBreach(*host, {BreachKind::Handle});
    requireNoLiveHandle(*host);
}

// Everything else the host accounts for: Drawbot objects, AEGP references, undo groups, checked-out
// parameters.
void drawbotObjectsAndReferencesReleased(CheckContext& context)
{
    requireNoBreach(
        *hostAfterSession(context.options.modulePath),
        {BreachKind::DrawbotObject, BreachKind::AegpReference, BreachKind::UndoGroup, BreachKind::CheckOut});
}

} // namespace

std::vector<Check> breachChecks()
{
    return {
        {2, "suites released by the end of every command", false, suitesReleased},
        {2, "handles disposed by the end of their life", false, handlesDisposed},
        {2, "Drawbot objects and AEGP references released", false, drawbotObjectsAndReferencesReleased},
    };
}

} // namespace vorlane::sim
