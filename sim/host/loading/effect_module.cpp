#include "loading/effect_module.h"

#include <dlfcn.h>

#include <stdexcept>

namespace vorlane::sim {

EffectModule::EffectModule(const std::string& path) : path_(path), description_(readEffectDescription(path))
{
    // Reading the description has opened the path without waiting and refused anything but a regular
    // file, so a pipe named as the module is refused rather than waited on. dlopen opens the path
    // again by its name, and a pipe put there in between would still make it wait. That window stays:
    // whoever can change the file there can as well put code of their own in it, which the host then
    // runs anyway. Loading through /proc/self/fd/N instead would close it, but the C library knows a
    // library by the name it was loaded by: a later module opened at the same descriptor number would
    // be taken for the first one, which may stay loaded after dlclose.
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
