// The frei0r functions, the only symbols the module exports. Each takes the host's values as frei0r
// gives them and hands them to a FilterInstance; no exception and no global state leaves here, as
// hosts build throwaway instances, ask for the plug-in's information before f0r_init, and may call
// f0r_deinit while an instance lives.
extern "C" {
#include <frei0r.h>
}

#include "filter_instance.h"
#include "filter_parameters.h"
#include "time_unit.h"

#include <exception>
#include <iostream>

using vorlane::frei0r::FilterInstance;
using vorlane::frei0r::FilterParameter;
using vorlane::frei0r::ParameterKind;

namespace {

// Every handle this module hands out is a FilterInstance made by f0r_construct.
FilterInstance* instanceOf(f0r_instance_t instance)
{
    return static_cast<FilterInstance*>(instance);
}

int frei0rType(ParameterKind kind)
{
    // Number, and any value outside the listed kinds, falls through to F0R_PARAM_DOUBLE.
    switch (kind) {
    case ParameterKind::Switch:
        return F0R_PARAM_BOOL;
    case ParameterKind::Text:
        return F0R_PARAM_STRING;
    case ParameterKind::Number:
        break;
    }
    return F0R_PARAM_DOUBLE;
}

const FilterParameter* parameterAt(int index)
{
    const auto& parameters = vorlane::frei0r::filterParameters();
    // An index out of range gives null, which every caller checks before use.
    return index >= 0 && index < static_cast<int>(parameters.size()) ? &parameters[static_cast<size_t>(index)]
                                                                     : nullptr;
}

} // namespace

extern "C" {

int f0r_init()
{
    // frei0r reads 1 as success; there is nothing to set up, as no global state is kept.
    return 1;
}

void f0r_deinit()
{
}

void f0r_get_plugin_info(f0r_plugin_info_t* info)
{
    if (info == nullptr)
        return;
    // The strings are literals, so the pointers stay valid for the module's lifetime.
    info->name = "Vorlane";
    info->author = "Vorlane";
    info->plugin_type = F0R_PLUGIN_TYPE_FILTER;
    info->color_model = F0R_COLOR_MODEL_RGBA8888;
    info->frei0r_version = FREI0R_MAJOR_VERSION;
    info->major_version = VORLANE_VERSION_MAJOR;
    info->minor_version = VORLANE_VERSION_MINOR;
    // Must match the table's size, since hosts ask f0r_get_param_info for each index below it.
    info->num_params = vorlane::frei0r::kFilterParameterCount;
    info->explanation = "Fills the frame with a colour that drifts at random through a gradient, keeping each "
                        "pixel's alpha";
}

void f0r_get_param_info(f0r_param_info_t* info, int index)
{
    const FilterParameter* parameter = parameterAt(index);
    // An unknown index or a null info leaves everything untouched.
    if (info == nullptr || parameter == nullptr)
        return;
    info->name = parameter->name;
    info->type = frei0rType(parameter->kind);
    info->explanation = parameter->explanation;
}

f0r_instance_t f0r_construct(unsigned int width, unsigned int height)
{
    // The caller is the host's frei0r bridge, which tells what unit its times come in.
    const double secondsPerUnit = vorlane::frei0r::secondsPerTimeUnit(__builtin_return_address(0));
    // A failure while declaring the parameters reaches here as std::runtime_error; the host then
    // gets a null instance, which the other functions ignore.
    try {
        // Messages about bad gradient texts go to the error stream.
        return new FilterInstance(width, height, secondsPerUnit, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "vorlane: the filter could not be made: " << failure.what() << std::endl;
        return nullptr;
    }
}

void f0r_destruct(f0r_instance_t instance)
{
    // Deleting a null handle does nothing.
    delete instanceOf(instance);
}

void f0r_set_param_value(f0r_instance_t instance, f0r_param_t value, int index)
{
    const FilterParameter* parameter = parameterAt(index);
    if (instance == nullptr || value == nullptr || parameter == nullptr)
        return;
    try {
        // A string parameter arrives as a pointer to the host's char pointer; setText ignores a
        // null text.
        if (parameter->kind == ParameterKind::Text)
            instanceOf(instance)->setText(index, *static_cast<const f0r_param_string*>(value));
        else
            instanceOf(instance)->setNumber(index, *static_cast<const double*>(value));
    } catch (const std::exception& failure) {
        std::cerr << "vorlane: " << parameter->name << " could not be set: " << failure.what() << std::endl;
    }
}

void f0r_get_param_value(f0r_instance_t instance, f0r_param_t value, int index)
{
    const FilterParameter* parameter = parameterAt(index);
    if (instance == nullptr || value == nullptr || parameter == nullptr)
        return;
    try {
        // The text pointer handed back stays valid only until the next call on this instance.
        if (parameter->kind == ParameterKind::Text)
            *static_cast<const char**>(value) = instanceOf(instance)->text(index);
        else
            *static_cast<double*>(value) = instanceOf(instance)->number(index);
    } catch (const std::exception& failure) {
        std::cerr << "vorlane: " << parameter->name << " could not be read: " << failure.what() << std::endl;
    }
}

void f0r_update(f0r_instance_t instance, double time, const uint32_t* in, uint32_t* out)
{
    if (instance == nullptr)
        return;
    // Null buffers are passed on to update, which then does nothing.
    try {
        instanceOf(instance)->update(time, in, out);
    } catch (const std::exception& failure) {
        std::cerr << "vorlane: the frame could not be filled: " << failure.what() << std::endl;
    }
}

} // extern "C"
