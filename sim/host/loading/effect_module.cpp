#include "loading/effect_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vorlane::sim {

EffectModule::EffectModule(const std::string& path) : path_(path), description_(readEffectDescription(path))
{
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    entryPoint_ = reinterpret_cast<PF_EntryPointFunc>(dlsym(library, description_.entryPoint.c_str()));
    if (entryPoint_ == nullptr) {
        dlclose(library);
        throw std::runtime_error("the module exports no " + description_.entryPoint);
    }
}

EffectModule::~EffectModule()
{
    dlclose(library);
}

} // namespace vorlane::sim
