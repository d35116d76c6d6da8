#include "loading/effect_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vorlane::sim {

EffectModule::EffectModule(const std::string& path) : modulePath(path), describedAs(readEffectDescription(path))
{
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    entry = reinterpret_cast<PF_EntryPointFunc>(dlsym(library, describedAs.entryPoint.c_str()));
    if (entry == nullptr) {
        dlclose(library);
        throw std::runtime_error("the module exports no " + describedAs.entryPoint);
    }
}

EffectModule::~EffectModule()
{
    dlclose(library);
}

} // namespace vorlane::sim
