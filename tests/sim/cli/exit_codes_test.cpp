// Exit codes and output that tools can trust: input errors exit 2 and name the user's own path;
// the lines of `run` are valid UTF-8 JSON whatever an expression throws.
#include "cli_fixture.h"

namespace vorlane::sim {
namespace {

TEST_F(CliTest, InputErrorsExitWithTwoAndNameTheUsersPath)
{
    fs::create_directories(folder / "folder");
    write("notes.txt", "a text file, not a module\n");
    write("ok.json", R"({"steps": [{"do": "apply"}]})");
    const struct {
        const char* arguments;
        const char* mentions;
    } cases[] = {
        {"save folder", "the project file folder is a folder"},
        {"save missing/x.json", "the project file missing/x.json is in a folder that does not exist"},
        {"save ''", "the project file is empty"},
        {"panel --out folder", "--out folder is a folder"},
        {"run folder", "the script folder is a folder, not a file"},
        {"run ok.json --save folder", "--save folder is a folder"},
        {"run ok.json --save missing/x.json", "--save missing/x.json is in a folder that does not exist"},
        {"--module notes.txt about", "notes.txt is not an ELF module"},
        {"--module notes.txt render --size 8x8", "notes.txt is not an ELF module"},
    };
    for (const auto& c : cases)
        expectInputError(c.arguments, c.mentions);
    EXPECT_EQ(sim("save missing/x.json").err.find(".tmp"), std::string::npos) << "the message names the user's path";
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
}

TEST_F(CliTest, RunLinesAreValidUtf8WhenAnExpressionThrowsAnEmoji)
{
    ASSERT_EQ(sim("save plain.json").status, 0);
    nlohmann::json project = nlohmann::json::parse(readFile(folder / "plain.json"));
    project["params"][0]["expression"] = {{"text", "throw '\xF0\x9F\x98\x80 caf\xC3\xA9'"}, {"enabled", true}};
    write("emoji.json", project.dump());
    write("dump.json", R"({"steps": [{"do": "dump"}, {"do": "render"}]})");

    const SimRun run = sim("run dump.json --project emoji.json");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    int warned = 0;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("\xED\xA0"), std::string::npos) << "a surrogate half: " << line;
        const nlohmann::json parsed = nlohmann::json::parse(line); // refuses invalid UTF-8
        for (const auto& warning : parsed.value("warnings", nlohmann::json::array())) {
            EXPECT_NE(warning.get<std::string>().find("\xF0\x9F\x98\x80 caf\xC3\xA9"), std::string::npos) << warning;
            ++warned;
        }
    }
    EXPECT_GT(warned, 0) << run.out;
}

} // namespace
} // namespace vorlane::sim
