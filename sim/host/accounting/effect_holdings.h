// What the effect holds from the host within a command besides suites and handles: parameters
// checked out, undo groups open, and the effect and stream references the AEGP suites hand out.
// Each command must give all of it back; what it keeps is reported and forgotten at its end.
#pragma once

#include "accounting/breach.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vorlane::sim {

class Instance;

// An effect reference (index -1) or a stream reference (the parameter's index) of an instance.
struct AegpRef {
    Instance* instance;
    int index;
};

class EffectHoldings {
public:
    void checkOut();
    // False when nothing is checked out.
    bool checkIn();
    int openCheckouts() const;

    void startUndoGroup();
    // False when no undo group is open.
    bool endUndoGroup();

    // A new reference; its address is the handle the effect is given.
    AegpRef* newEffectReference(Instance& instance);
    AegpRef* newStreamReference(Instance& instance, int index);
    // The live reference behind a handle, or null.
    const AegpRef* liveEffect(const void* handle) const;
    const AegpRef* liveStream(const void* handle) const;
    // False when the handle is not a live reference.
    bool disposeEffect(const void* handle);
    bool disposeStream(const void* handle);

    // What is still held, one breach per kind of holding (with during appended to its message),
    // after which nothing is held.
    std::vector<Breach> takeHeld(const std::string& during);

private:
    using References = std::map<const AegpRef*, std::unique_ptr<AegpRef>>;
    AegpRef* add(References& references, AegpRef ref);

    mutable std::mutex mutex;
    int checkouts = 0;
    int undoGroups = 0;
    References effects;
    References streams;
};

} // namespace vorlane::sim
