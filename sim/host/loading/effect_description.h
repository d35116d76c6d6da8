// The effect description resource (PIPL): what the host learns about an effect before loading it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlane::sim {

struct EffectDescription {
    std::string kind;                                        // "eFKT" for an effect
    std::string name;                                        // menu name
    std::string category;                                    // menu category
    std::string entryPoint;                                  // the exported function to call
    uint16_t pluginVersionMajor = 0, pluginVersionMinor = 0; // ePVR
    uint16_t apiVersionMajor = 0, apiVersionMinor = 0;       // eSVR
    uint32_t version = 0;                                    // eVER
    uint16_t info = 0;                                       // eINF
    uint32_t globalFlags = 0;                                // eGLO
    uint32_t globalFlags2 = 0;                               // eGL2
    std::string matchName;                                   // eMNA
    uint32_t aeFlags = 0;                                    // aeFL
    // Every property in order, as "vendor/key".
    std::vector<std::string> keys;
};

// Parses and checks the resource bytes; throws std::runtime_error naming what is wrong.
EffectDescription parseEffectDescription(const std::vector<uint8_t>& bytes);

// A module file the host cannot use: missing, not an ELF module, damaged, or without a valid
// description. The message names the file.
struct ModuleFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the description from the module file's ".pipl" section, without loading the module. Throws
// ModuleFileError when the file cannot be read as an effect module.
EffectDescription readEffectDescription(const std::string& modulePath);

} // namespace vorlane::sim
