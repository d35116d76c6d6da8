/*
 * Counts parameter check-outs and open undo groups, and owns each AEGP reference handed to the
 * effect in a map keyed by that reference's own address. A handle can therefore be checked without
 * dereferencing it. One mutex guards all of it. Opening calls only raise counts, and closing calls
 * return false rather than go below zero. takeHeld reports what is left as breaches and resets
 * everything for the next command.
 */
#include "accounting/effect_holdings.h"

#include <string>

namespace vorlane::sim {

namespace {

const AegpRef* live(const std::map<const AegpRef*, std::unique_ptr<AegpRef>>& references, const void* handle)
{
    // The handle is only compared as a map key, so a stale or foreign pointer simply misses.
    const auto it = references.find(static_cast<const AegpRef*>(handle));
    return it == references.end() ? nullptr : it->second.get();
}

// One fewer open, or false when none is.
bool closeOne(int& open)
{
    if (open == 0)
        return false;
    --open;
    return true;
}

} // namespace

void EffectHoldings::checkOut()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++checkouts;
}

bool EffectHoldings::checkIn()
{
    std::lock_guard<std::mutex> lock(mutex);
    return closeOne(checkouts);
}

int EffectHoldings::openCheckouts() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return checkouts;
}

void EffectHoldings::startUndoGroup()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++undoGroups;
}

bool EffectHoldings::endUndoGroup()
{
    std::lock_guard<std::mutex> lock(mutex);
    return closeOne(undoGroups);
}

AegpRef* EffectHoldings::add(References& references, AegpRef ref)
{
    // Each reference lives in its own heap block, so its address is unique among live references
    // and stays fixed until disposal erases it.
    auto owned = std::make_unique<AegpRef>(ref);
    AegpRef* handle = owned.get();
    references.emplace(handle, std::move(owned));
    return handle;
}

AegpRef* EffectHoldings::newEffectReference(Instance& instance)
{
    std::lock_guard<std::mutex> lock(mutex);
    return add(effects, AegpRef{&instance, -1});
}

AegpRef* EffectHoldings::newStreamReference(Instance& instance, int index)
{
    std::lock_guard<std::mutex> lock(mutex);
    return add(streams, AegpRef{&instance, index});
}

const AegpRef* EffectHoldings::liveEffect(const void* handle) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return live(effects, handle);
}

const AegpRef* EffectHoldings::liveStream(const void* handle) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return live(streams, handle);
}

bool EffectHoldings::disposeEffect(const void* handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Erasing frees the reference, so the same handle disposed twice returns false the second
    // time.
    return effects.erase(static_cast<const AegpRef*>(handle)) != 0;
}

bool EffectHoldings::disposeStream(const void* handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    return streams.erase(static_cast<const AegpRef*>(handle)) != 0;
}

std::vector<Breach> EffectHoldings::takeHeld(const std::string& during)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Breach> held;
    // One breach per kind: two undisposed effect references give a single message counting 2.
    if (checkouts != 0)
        held.push_back({BreachKind::CheckOut, std::to_string(checkouts) + " parameter(s) not checked in" + during});
    if (undoGroups != 0)
        held.push_back({BreachKind::UndoGroup, std::to_string(undoGroups) + " undo group(s) left open" + during});
    if (!effects.empty())
        held.push_back(
            {BreachKind::AegpReference, std::to_string(effects.size()) + " effect reference(s) not disposed" + during});
    if (!streams.empty())
        held.push_back(
            {BreachKind::AegpReference, std::to_string(streams.size()) + " stream reference(s) not disposed" + during});
    // Everything is reset after reporting, so a holding left open is reported at the end of one
    // command only.
    checkouts = 0;
    undoGroups = 0;
    effects.clear();
    streams.clear();
    return held;
}

} // namespace vorlane::sim
