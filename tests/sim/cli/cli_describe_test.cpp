// describe prints a module's description as text that cannot drive the terminal: control bytes
// and other encodings in the module's strings are escaped.
#include "build_paths.h"
#include "cli_fixture.h"
#include "loading/elf_section.h"

#include <algorithm>

namespace vorlane::sim {
namespace {

TEST_F(CliTest, DescribeEscapesControlBytesOfTheModule)
{
    // A copy of the module whose menu name, "Vorlane", is overwritten in place by as many bytes
    // that clear the screen, ring the bell, return the carriage and delete.
    const auto bytes = readElfSection(vorlane::test::kModulePath, ".pipl");
    ASSERT_TRUE(bytes.has_value());
    const std::string section(bytes->begin(), bytes->end());
    std::string module = readFile(vorlane::test::kModulePath);
    const auto at = module.find(section);
    ASSERT_NE(at, std::string::npos);
    const auto name = section.find("\x07Vorlane");
    ASSERT_NE(name, std::string::npos) << "the name is a counted string of 7 bytes";
    const auto inSection = module.begin() + static_cast<long>(at + name);
    std::copy_n("\x1b[2J\a\r\x7f", 7, inSection + 1);
    write("hostile.so", module);

    const SimRun run = sim("--module hostile.so describe");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("name:           \\x1B[2J\\x07\\x0D\\x7F\n"), std::string::npos) << run.out;
    for (const char raw : {'\x1b', '\a', '\r', '\x7f'})
        EXPECT_EQ(run.out.find(raw), std::string::npos) << static_cast<int>(raw);
}

} // namespace
} // namespace vorlane::sim
