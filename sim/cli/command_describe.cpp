/*
 * Adds the describe subcommand, which prints the fields of the effect description read from the
 * module file. Text fields pass through printable, so bytes from the file cannot act as terminal
 * control codes; flags are shown as eight-digit hexadecimal, and the packed effect version is
 * split into its parts.
 */
#include "cli_context.h"
#include "loading/effect_description.h"

#include <cstdio>
#include <iostream>

namespace vorlane::sim::cli {

namespace {

std::string hex(uint32_t value)
{
    char text[16];
    // 0x, eight upper-case hex digits and the terminator fit in 16 bytes; 255 gives 0x000000FF.
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The module's text as it may safely reach a terminal: printable ASCII as it is, a backslash doubled
// and every other byte (control bytes, escape sequences, bytes of other encodings) as \xNN.
std::string printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Doubling the backslash keeps a literal \x41 in the text apart from an escaped byte.
        if (byte == '\\')
            shown += "\\\\";
        else if (byte >= 0x20 && byte < 0x7F)
            shown += c;
        else {
            char escaped[8];
            // Five bytes plus the terminator fit; a tab (0x09) becomes \x09.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

} // namespace

void addDescribeCommand(CLI::App& app, CliContext& context)
{
    CLI::App* describe = app.add_subcommand("describe", "Print the effect description the module carries, read "
                                                        "without loading the module");
    describe->footer("Example:\n  vorlane-sim describe");
    describe->callback([&context] {
        const EffectDescription d = readEffectDescription(context.modulePath);
        // The version's fields from high to low are everything from bit 19 up, two 4-bit fields, a
        // 2-bit stage and a 9-bit build; 596485 prints 1.2.3, stage 1, build 5.
        std::cout << "kind:           " << printable(d.kind) << "\n"
                  << "name:           " << printable(d.name) << "\n"
                  << "category:       " << printable(d.category) << "\n"
                  << "match name:     " << printable(d.matchName) << "\n"
                  << "entry point:    " << printable(d.entryPoint) << "\n"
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
            std::cout << " " << printable(key);
        std::cout << "\n";
    });
}

} // namespace vorlane::sim::cli
