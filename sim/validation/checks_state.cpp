// Level 5: what the effect saves comes back the same, and damaged saved data is never trusted.
#include "assembly/host.h"
#include "clean_shutdown.h"
#include "model/apply_effect.h"
#include "scenarios.h"
#include "validation.h"

#include <random>

namespace vorlane::sim {

namespace {

std::vector<uint8_t> flatten(Instance& instance)
{
    std::optional<std::vector<uint8_t>> flat;
    const CommandOutcome outcome = instance.sequenceFlatten(flat);
    // Requires PF_Err_NONE and a filled optional before the optional is dereferenced.
    require(outcome.code == PF_Err_NONE && flat.has_value(),
            "Sequence flatten failed with code " + std::to_string(outcome.code));
    return *flat;
}

std::string hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    // Two hex digits plus the terminator: byte 0x0a becomes "0a", and an empty vector gives an
    // empty string.
    char digits[4];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

void flattenReloadFlattenIsIdentical(CheckContext& context)
{
    Host host(context.options.modulePath);
    Instance& instance = applyForCheck(host);
    const std::vector<uint8_t> first = flatten(instance);
    std::optional<std::vector<uint8_t>> flat;
    const ApplyResult reloaded = reloadInstance(instance, flat);
    require(reloaded.failure() == nullptr, "reloading failed");
    const std::vector<uint8_t> second = flatten(instance);
    // The message prints both flattenings in hex so the differing bytes can be located.
    require(first == second, "first " + hex(first) + ", then " + hex(second));
}

void seedSurvivesReopening(CheckContext& context)
{
    Host host(context.options.modulePath);
    Instance& instance = applyForCheck(host);
    const int seed = instance.streams().indexOf("Seed");
    // Only a positive index is accepted before the slider value is read through it.
    require(seed > 0, "the effect has no \"Seed\"");
    const A_long before = instance.streams().at(seed).def.u.sd.value;
    // Three save and reopen round trips; the result of each reload is not checked, only the seed
    // value afterwards.
    for (int i = 0; i < 3; ++i) {
        std::optional<std::vector<uint8_t>> flat;
        reloadInstance(instance, flat);
    }
    const A_long after = instance.streams().at(seed).def.u.sd.value;
    require(before == after, "seed " + std::to_string(before) + " became " + std::to_string(after));
}

// Blocks no effect wrote: empty, shorter than a record, a record's start, and random bytes.
std::vector<std::vector<uint8_t>> damagedBlocks(uint64_t seed)
{
    std::mt19937 random(static_cast<uint32_t>(seed));
    // Four fixed blocks plus five random ones of 8, 9, 16, 64 and 1000 bytes, nine in all.
    std::vector<std::vector<uint8_t>> blocks = {{}, {0x56}, {0x56, 0x4C, 0x03}, {1, 2, 3, 4, 5, 6, 7}};
    for (size_t length : {8u, 9u, 16u, 64u, 1000u}) {
        std::vector<uint8_t> garbage(length);
        // Each byte is the low eight bits of one draw, so a given seed always yields the same
        // blocks and a failure can be replayed.
        for (uint8_t& b : garbage)
            b = static_cast<uint8_t>(random());
        blocks.push_back(garbage);
    }
    return blocks;
}

// The sequence record the effect makes for a new instance: what a block it cannot trust must give.
std::vector<uint8_t> freshRecord(const std::string& modulePath)
{
    Host host(modulePath);
    // The same startup as each trial below, but with sequenceSetup in place of resetup, so the
    // record is what a new instance holds.
    host.globalSetup();
    Instance& instance = host.addInstance();
    instance.paramsSetup();
    require(instance.sequenceSetup().code == PF_Err_NONE, "Sequence setup of a new instance failed");
    const std::vector<uint8_t> record = host.handles().bytes(instance.sequenceData());
    // The record is copied out before shutdown, which also requires this host to end cleanly.
    requireCleanShutdown(host, "a new instance: ");
    return record;
}

void damagedSequenceDataRefusedOrReplaced(CheckContext& context)
{
    const std::vector<uint8_t> fresh = freshRecord(context.options.modulePath);
    const std::vector<std::vector<uint8_t>> blocks = damagedBlocks(context.seed);
    for (const auto& block : blocks) {
        Host host(context.options.modulePath);
        host.globalSetup();
        Instance& instance = host.addInstance();
        instance.paramsSetup();
        const CommandOutcome restored = instance.sequenceResetup(block);
        // A refused block (any error code) is accepted as it is; a block the effect accepts must
        // leave exactly the new-instance record.
        if (restored.code == PF_Err_NONE) {
            const auto record = host.handles().bytes(instance.sequenceData());
            require(record == fresh,
                    "resetup of " + hex(block) + " produced " + hex(record) + " instead of " + hex(fresh));
            instance.updateParamsUI();
        }
        // Runs whether the block was refused or replaced, so both paths must free everything they
        // took.
        requireCleanShutdown(host, "resetup of " + hex(block) + ": ");
    }
    context.figures = std::to_string(blocks.size()) + " damaged blocks";
}

} // namespace

std::vector<Check> stateChecks()
{
    return {
        {5, "flatten, reload, flatten is byte-identical", false, flattenReloadFlattenIsIdentical},
        {5, "the seed survives saving and reopening", false, seedSurvivesReopening},
        {5, "empty, short and garbage sequence data refused or replaced", true, damagedSequenceDataRefusedOrReplaced},
    };
}

} // namespace vorlane::sim
