// The programs' manual pages: they render without a warning and say what the programs' own help says.
#include "installation.h"
#include "process_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace vorlane::test {
namespace {

// A page as man shows it, plain text; the warnings of its rendering apart.
struct RenderedPage {
    // The plain page text, and separately whatever man wrote to standard error while rendering it.
    std::string text;
    std::string warnings;
};

RenderedPage render(const std::filesystem::path& page, const TempFolder& scratch)
{
    // Standard error goes to a file in scratch, so the warnings stay out of the rendered text and
    // can be read back on their own.
    const std::string warnings = (scratch / "warnings.txt").string();
    // MANWIDTH fixes the line width and --nj and --nh turn off justification and hyphenation, so
    // the words land where the searches expect them. `col -b` removes the backspace overstrikes
    // that mark bold and underline.
    const ProgramResult shown = runShell("MANWIDTH=100 MAN_KEEP_FORMATTING= man --warnings --nj --nh -E UTF-8 -l '" +
                                         page.string() + "' 2>'" + warnings + "' | col -b");
    EXPECT_EQ(shown.status, 0);
    return {shown.output, runShell("cat '" + warnings + "'").output};
}

class ManualPages : public testing::TestWithParam<const char*> {};

TEST_P(ManualPages, RenderWithoutWarningsAndNameTheProgram)
{
    // Each page is rendered from its own fresh staged installation.
    const Installation installed;
    const TempFolder scratch("man");
    const std::string program = GetParam();
    const RenderedPage page = render(installed.at("share/man/man1/" + program + ".1.gz"), scratch);
    EXPECT_EQ(page.warnings, "");
    // The NAME section body is indented by seven spaces, and a whatis line is the name, " - ",
    // then the description.
    EXPECT_NE(page.text.find("NAME\n       " + program + " - "), std::string::npos) << page.text;
    EXPECT_NE(page.text.find("EXIT STATUS"), std::string::npos);
    // Written from the installed program, not from the build folder's path.
    EXPECT_EQ(page.text.find("/bin/" + program), std::string::npos) << page.text;
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPages, testing::Values("vorlane-sim", "vorlane-studio"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Hyphens are not allowed in test names, so "vorlane-sim" becomes
                             // "vorlane_sim".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ManualPage, OfTheCommandLineHasEverySubcommandItsHelpLists)
{
    const Installation installed;
    const TempFolder scratch("man");
    const std::string help = runProgram({installed.at("bin/vorlane-sim").string(), "--help"}, {}, 30s).output;
    const RenderedPage page = render(installed.at("share/man/man1/vorlane-sim.1.gz"), scratch);

    // The help's subcommand list runs from "Subcommands:" to the first blank line.
    const size_t start = help.find("Subcommands:");
    const std::string listed = help.substr(start, help.find("\n\n", start) - start);
    // This matches a line indented two spaces that starts with a lowercase name followed by a
    // space; "\n  render ..." yields "render". Lines indented more deeply do not match.
    const std::regex subcommand("\n  ([a-z0-9-]+) ");
    int found = 0;
    for (std::sregex_iterator it(listed.begin(), listed.end(), subcommand), end; it != end; ++it, ++found) {
        const std::string name = (*it)[1];
        EXPECT_NE(page.text.find("Usage: vorlane-sim " + name + " [OPTIONS]"), std::string::npos) << name;
    }
    // At least one subcommand must be found, or the loop above would pass without checking
    // anything.
    EXPECT_GT(found, 0);
    EXPECT_NE(page.text.find("--composition-numbers"), std::string::npos);
}

TEST(ManualPage, OfTheStudioListsItsKeysAndFiles)
{
    const Installation installed;
    const TempFolder scratch("man");
    const RenderedPage page = render(installed.at("share/man/man1/vorlane-studio.1.gz"), scratch);
    // Each of these headings and phrases must appear somewhere in the rendered page.
    for (const char* line : {"KEYS", "ctrl + O", "Open a saved project", "MOUSE", "FILES", "vorlane-studio.settings"})
        EXPECT_NE(page.text.find(line), std::string::npos) << line;
}

} // namespace
} // namespace vorlane::test
