#include "panel/juce_singletons.h"

#include <juce_events/juce_events.h>

namespace vorlane::sim {

namespace {

// An object registered with JUCE's list of singletons for a moment: JUCE makes that list, a
// function-local static, when the first object registers.
struct Registered : juce::DeletedAtShutdown {};

// Deletes the singletons when the program's statics are destroyed. It must go before JUCE's list
// does, so it is made after it: statics are destroyed in the reverse order of their making.
struct SingletonsDeletedAtExit {
    SingletonsDeletedAtExit() { Registered makesTheList; }
    ~SingletonsDeletedAtExit() { juce::DeletedAtShutdown::deleteAll(); }
};

} // namespace

void deleteJuceSingletonsAtExit()
{
    static const SingletonsDeletedAtExit deletedAtExit;
}

} // namespace vorlane::sim
