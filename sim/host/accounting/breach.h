// A breach of the rules an effect keeps with its host: something it took and did not give back by
// the time it should have, or gave back what it never had. The kind says what was broken, the
// message which one and when; callers select by kind, never by the wording.
#pragma once

#include <string>

namespace vorlane::sim {

enum class BreachKind {
    Suite,         // a suite not released by the end of a command, or released without being acquired
    Handle,        // a memory handle misused, or not disposed when its owner's life ended
    CheckOut,      // a parameter checked out and not checked in, or checked in without a check-out
    UndoGroup,     // an undo group left open, or ended without being opened
    AegpReference, // an effect or stream reference not disposed, or disposed when not live
    DrawbotObject, // a Drawbot image not released, released when not live, or changed while held
};

struct Breach {
    BreachKind kind;
    std::string message;
};

} // namespace vorlane::sim
