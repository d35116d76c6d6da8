// A loaded effect module: its description, read before loading, and its entry point.
#pragma once

#include "loading/effect_description.h"
#include "pf_effect.h"

#include <string>

namespace vorlane::sim {

class EffectModule {
public:
    // Reads and checks the description, loads the module and resolves the entry point by the
    // name the description gives. Throws std::runtime_error with the reason.
    explicit EffectModule(const std::string& path);
    ~EffectModule();

    EffectModule(const EffectModule&) = delete;
    EffectModule& operator=(const EffectModule&) = delete;

    const EffectDescription& description() const { return description_; }
    PF_EntryPointFunc entryPoint() const { return entryPoint_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    EffectDescription description_;
    void* library = nullptr;
    PF_EntryPointFunc entryPoint_ = nullptr;
};

} // namespace vorlane::sim
