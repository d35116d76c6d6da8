#include "bridge/juce_lifetime.h"

#include <juce_events/juce_events.h>

namespace vorlane {

namespace {

// An object registered with JUCE's list of singletons for a moment: JUCE makes that list, a
// function-local static, when the first object registers.
struct Registered : juce::DeletedAtShutdown {};

// Deletes the singletons when the module's statics are destroyed. It must go before JUCE's list
// does, so it is made after it: statics are destroyed in the reverse order of their making.
struct SingletonsDeletedAtUnload {
    SingletonsDeletedAtUnload() { Registered makesTheList; }
    ~SingletonsDeletedAtUnload() { juce::DeletedAtShutdown::deleteAll(); }
};

} // namespace

void deleteJuceSingletonsAtUnload()
{
    static const SingletonsDeletedAtUnload deletedAtUnload;
}

} // namespace vorlane
