// The built module as a frei0r host loads it: only the frei0r functions exported, the information
// asked for in any order, instances made and dropped at will, bad values refused without a crash.
#include "build_paths.h"
#include "exported_symbols.h"

#include <gtest/gtest.h>

extern "C" {
#include <frei0r.h>
}

#include <dlfcn.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The module is opened at construction and closed at destruction. When dlopen fails the handle is
// null, and each test checks it with dlerror.
struct Module {
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here. RTLD_LOCAL
    // keeps the module's symbols out of the global scope.
    void* handle = dlopen(vorlane::test::kFrei0rModulePath, RTLD_NOW | RTLD_LOCAL);
    ~Module()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    template <typename Function>
    Function* get(const char* name)
    {
        // dlsym returns null for a name the module does not export, and the cast passes that null
        // through.
        return reinterpret_cast<Function*>(dlsym(handle, name));
    }
};

TEST(Frei0rModule, ExportsTheFrei0rFunctionsAndNothingElse)
{
    const std::set<std::string> expected = {
        "f0r_init",     "f0r_deinit",          "f0r_get_plugin_info", "f0r_get_param_info", "f0r_construct",
        "f0r_destruct", "f0r_set_param_value", "f0r_get_param_value", "f0r_update"};
    // The symbols are compared as sets, so their order and any repeats do not matter.
    const std::vector<std::string> exported = vorlane::test::exportedSymbols(vorlane::test::kFrei0rModulePath);
    EXPECT_EQ(std::set<std::string>(exported.begin(), exported.end()), expected);
}

TEST(Frei0rModule, DescribesItselfBeforeInitAsAnRgbaFilterWithItsSixParameters)
{
    Module module;
    ASSERT_NE(module.handle, nullptr) << dlerror();
    // Zero-initialised, so any field the call leaves unset reads as null or zero.
    f0r_plugin_info_t info{};
    // The call comes before f0r_init, so the module must be able to describe itself without it.
    module.get<void(f0r_plugin_info_t*)>("f0r_get_plugin_info")(&info);
    EXPECT_STREQ(info.name, "Vorlane");
    EXPECT_EQ(info.plugin_type, F0R_PLUGIN_TYPE_FILTER);
    EXPECT_EQ(info.color_model, F0R_COLOR_MODEL_RGBA8888);
    EXPECT_EQ(info.frei0r_version, FREI0R_MAJOR_VERSION);
    ASSERT_EQ(info.num_params, 6);

    const std::vector<std::pair<std::string, int>> expected = {
        {"Frequency", F0R_PARAM_DOUBLE}, {"Amplitude", F0R_PARAM_DOUBLE}, {"Seed", F0R_PARAM_DOUBLE},
        {"Loop", F0R_PARAM_BOOL},        {"Loop time", F0R_PARAM_DOUBLE}, {"Gradient", F0R_PARAM_STRING}};
    auto paramInfo = module.get<void(f0r_param_info_t*, int)>("f0r_get_param_info");
    for (int i = 0; i < 6; ++i) {
        f0r_param_info_t param{};
        paramInfo(&param, i);
        EXPECT_EQ(param.name, expected[i].first);
        EXPECT_EQ(param.type, expected[i].second);
        EXPECT_NE(param.explanation, nullptr);
    }
}

// ffmpeg may end the module's life before the last instance's; hosts make throwaway instances.
TEST(Frei0rModule, InstancesOutliveDeinitAndCopyTheStringsTheyAreGiven)
{
    Module module;
    ASSERT_NE(module.handle, nullptr) << dlerror();
    auto init = module.get<int()>("f0r_init");
    auto deinit = module.get<void()>("f0r_deinit");
    auto construct = module.get<f0r_instance_t(unsigned, unsigned)>("f0r_construct");
    auto destruct = module.get<void(f0r_instance_t)>("f0r_destruct");
    auto set = module.get<void(f0r_instance_t, f0r_param_t, int)>("f0r_set_param_value");
    auto get = module.get<void(f0r_instance_t, f0r_param_t, int)>("f0r_get_param_value");
    auto update = module.get<void(f0r_instance_t, double, const uint32_t*, uint32_t*)>("f0r_update");

    // f0r_init returns 1 on success.
    ASSERT_EQ(init(), 1);
    // A throwaway instance is built and destroyed at once, as hosts do.
    destruct(construct(4, 4));
    f0r_instance_t instance = construct(2, 1);
    ASSERT_NE(instance, nullptr);
    // f0r_deinit comes before the remaining instance is used, which must keep working after it.
    deinit();

    std::string gradient = "00ff00/100/0 00ff00/100/1";
    // frei0r passes a string parameter as a pointer to a char*.
    char* text = gradient.data();
    set(instance, &text, 5);
    // The source text is overwritten, so the read-back can only match if the instance kept its own
    // copy.
    gradient.assign(gradient.size(), 'x');
    const char* readBack = nullptr;
    get(instance, &readBack, 5);
    EXPECT_STREQ(readBack, "00ff00/100/0 00ff00/100/1");

    // Amplitude is set to 0, and then a null value, index 99 and index -1 must all be ignored
    // without a crash.
    double amplitude = 0.0;
    set(instance, &amplitude, 1);
    set(instance, nullptr, 1);
    set(instance, &amplitude, 99);
    get(instance, &amplitude, -1);
    const uint32_t in[2] = {0x00000000u, 0xffffffffu};
    uint32_t out[2] = {};
    update(instance, 0.0, in, out);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(out);
    // The gradient is all green and the alpha comes from the input: the first pixel gives 0, 255,
    // 0 with alpha 0, the second gives 0, 255, 0 with alpha 255.
    const std::vector<unsigned char> expected = {0, 255, 0, 0, 0, 255, 0, 255};
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8), expected);
    destruct(instance);
}

} // namespace
