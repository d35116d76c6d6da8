// JUCE's singletons (the desktop that the replayed mouse events come from) are deleted once all
// tests have run, before static destruction, so that leak checkers see a clean exit.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace {

class JuceShutdown : public ::testing::Environment {
public:
    void TearDown() override { juce::DeletedAtShutdown::deleteAll(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new JuceShutdown);

} // namespace
