// The studio's settings file (the recent projects), read only when it is one the studio could have
// written. JUCE reads a settings file whole, in time that grows with the square of its values (each
// value is looked for among those before it, and a long value is copied again at each escaped
// character), so a large file would hold up the start for minutes; its binary form could unpack a
// small file into a huge one.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <memory>

namespace vorlane::studio {

// What the studio writes is eight paths or fewer, a few kilobytes even of the longest paths Linux
// takes (4,096 bytes each); at this size JUCE reads the worst file in a few milliseconds.
constexpr std::uintmax_t kMaxSettingsBytes = 64u << 10;

struct StudioSettings {
    // The settings, or nullptr when the file there was not read: then nothing is written over it.
    std::unique_ptr<juce::PropertiesFile> file;
    // Why the file was not read, for the user: empty when it was (or there was none).
    juce::String ignored;
};

// Where the settings file is (~/.config/vorlane-studio/vorlane-studio.settings) and how it is kept.
juce::PropertiesFile::Options studioSettingsOptions();

// Opens the settings file when it is a regular file of at most kMaxSettingsBytes in the XML form
// the studio writes, or when there is none yet.
StudioSettings openStudioSettings();

} // namespace vorlane::studio
