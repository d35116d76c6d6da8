#include "studio_settings.h"

#include <filesystem>
#include <fstream>

namespace vorlane::studio {

namespace {

// Why the file cannot be read at once as the studio's own settings; empty when it can, or when there
// is none yet (the first project opened makes it).
juce::String settingsProblem(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return "it cannot be read (" + juce::String(error.message()) + ")";
    if (!std::filesystem::is_regular_file(status))
        return "it is not a regular file";
    if (std::filesystem::file_size(path, error) > kMaxSettingsBytes)
        return "it is larger than " + juce::String(static_cast<juce::int64>(kMaxSettingsBytes)) +
               " bytes, which the settings the studio writes never are";
    // The studio writes XML; JUCE would also read its binary forms, compressed or not.
    char first = 0;
    if (!std::ifstream(path, std::ios::binary).get(first) || first != '<')
        return "it is not in the form the studio writes";
    return {};
}

} // namespace

juce::PropertiesFile::Options studioSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "vorlane-studio";
    options.filenameSuffix = ".settings";
    options.folderName = ".config/vorlane-studio";
    return options;
}

StudioSettings openStudioSettings()
{
    const juce::PropertiesFile::Options options = studioSettingsOptions();
    const juce::File file = options.getDefaultFile();
    const juce::String problem = settingsProblem(file.getFullPathName().toStdString());
    if (problem.isNotEmpty())
        return {nullptr, "The settings file " + file.getFullPathName() + " was not read: " + problem +
                             ". Open Recent lists only the projects opened from now on, and the file is left as "
                             "it is; remove it to start afresh."};
    return {std::make_unique<juce::PropertiesFile>(options), {}};
}

} // namespace vorlane::studio
