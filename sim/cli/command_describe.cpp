#include "cli_context.h"
#include "effect_description.h"

#include <cstdio>
#include <iostream>

namespace vorlane::sim::cli {

namespace {

std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace

void addDescribeCommand(CLI::App& app, CliContext& context)
{
    CLI::App* describe = app.add_subcommand("describe", "Print the effect description the module carries, read "
                                                        "without loading the module");
    describe->footer("Example:\n  vorlane-sim describe");
    describe->callback([&context] {
        const EffectDescription d = readEffectDescription(context.modulePath);
        std::cout << "kind:           " << d.kind << "\n"
                  << "name:           " << d.name << "\n"
                  << "category:       " << d.category << "\n"
                  << "match name:     " << d.matchName << "\n"
                  << "entry point:    " << d.entryPoint << "\n"
                  << "plug-in:        " << d.pluginVersionMajor << "." << d.pluginVersionMinor << "\n"
                  << "API version:    " << d.apiVersionMajor << "." << d.apiVersionMinor << "\n"
                  << "effect version: " << d.version << " (" << (d.version >> 19) << "." << ((d.version >> 15) & 0xF)
                  << "." << ((d.version >> 11) & 0xF) << ", stage " << ((d.version >> 9) & 0x3) << ", build "
                  << (d.version & 0x1FF) << ")\n"
                  << "info flags:     " << d.info << "\n"
                  << "global flags:   " << hex(d.globalFlags) << "\n"
                  << "global flags 2: " << hex(d.globalFlags2) << "\n"
                  << "AE flags:       " << hex(d.aeFlags) << "\n"
                  << "properties:    ";
        for (const std::string& key : d.keys)
            std::cout << " " << key;
        std::cout << "\n";
    });
}

} // namespace vorlane::sim::cli
