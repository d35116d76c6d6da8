// Level 1: the module describes itself truthfully and answers About.
#include "assembly/host.h"
#include "loading/effect_description.h"
#include "model/apply_effect.h"
#include "validation.h"

namespace vorlane::sim {

namespace {

void descriptionParses(CheckContext& context)
{
    const EffectDescription d = readEffectDescription(context.options.modulePath);
    // The kind must be exactly the four characters eFKT; the message shows what it was instead.
    require(d.kind == "eFKT", "the description's kind is " + d.kind + ", not an effect");
    // Both the display name and the match name must be non-empty.
    require(!d.name.empty() && !d.matchName.empty(), "the description has no name or match name");
}

void descriptionAgreesWithGlobalSetup(CheckContext& context)
{
    Host host(context.options.modulePath);
    // Setup's code is checked before anything else, then version and both flag words must equal
    // what the description declares.
    const CommandOutcome setup = host.globalSetup();
    const EffectDescription& d = host.module().description();
    require(setup.code == PF_Err_NONE, "Global setup failed with " + std::to_string(setup.code));
    require(setup.version == d.version, "Global setup reports version " + std::to_string(setup.version) +
                                            ", the description " + std::to_string(d.version));
    // The reported flags are compared as unsigned 32-bit values, so they must match the
    // description bit for bit.
    require(static_cast<uint32_t>(setup.outFlags) == d.globalFlags,
            "Global setup reports flags " + std::to_string(setup.outFlags) + ", the description " +
                std::to_string(d.globalFlags));
    require(static_cast<uint32_t>(setup.outFlags2) == d.globalFlags2,
            "Global setup reports second flags " + std::to_string(setup.outFlags2) + ", the description " +
                std::to_string(d.globalFlags2));
}

void entryPointResolves(CheckContext& context)
{
    Host host(context.options.modulePath);
    // Building the host resolves the entry point by the name the description gives; null means no
    // such symbol was found.
    require(host.module().entryPoint() != nullptr, "no entry point");
    context.figures = "entry point " + host.module().description().entryPoint;
}

void aboutAnswers(CheckContext& context)
{
    Host host(context.options.modulePath);
    // Global setup is done first, so About goes to a module that has been set up; its result is
    // not checked here.
    host.globalSetup();
    const CommandOutcome about = host.about();
    require(about.code == PF_Err_NONE, "About failed with " + std::to_string(about.code));
    require(!about.message.empty(), "About wrote no text");
    // The described name must appear somewhere in the About text as a plain substring.
    require(about.message.find(host.module().description().name) != std::string::npos,
            "About does not name the effect: \"" + about.message + "\"");
}

} // namespace

std::vector<Check> loadChecks()
{
    // Four level-1 checks, each in its own host and none depending on another.
    return {
        {1, "description parses", false, descriptionParses},
        {1, "description agrees with Global setup", false, descriptionAgreesWithGlobalSetup},
        {1, "entry point resolves by the described name", false, entryPointResolves},
        {1, "About answers", false, aboutAnswers},
    };
}

} // namespace vorlane::sim
