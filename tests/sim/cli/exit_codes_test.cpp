// Exit codes and output that tools can trust: input errors exit 2 and name the user's own path;
// the lines of `run` are valid UTF-8 JSON whatever an expression throws.
#include "cli_fixture.h"

#include <sys/stat.h>

namespace vorlane::sim {
namespace {

TEST_F(CliTest, InputErrorsExitWithTwoAndNameTheUsersPath)
{
    // An existing folder where a file is to be written; it must still be empty once every case has
    // run.
    fs::create_directories(folder / "folder");
    // One text file serves two cases: a module that is not ELF, and a path segment that is a file
    // rather than a folder.
    write("notes.txt", "a text file, not a module\n");
    // A minimal valid script, so that the run cases fail on their --save target and not on the
    // script.
    write("ok.json", R"({"steps": [{"do": "apply"}]})");
    // Outputs that cannot be written: a read-only folder (refused whoever runs the program), pipes
    // where a picture, a frame or a video would go, links.
    fs::create_directories(folder / "ro");
    // Read and execute for everyone but write for no one, so the folder can be entered and listed
    // while nothing can be created in it.
    fs::permissions(folder / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(folder / "frames");
    fs::create_directories(folder / "video");
    // Named pipes sit at the exact paths that panel, render's first frame and demo's video would
    // write; opening a pipe for writing blocks until a reader comes, so the command must refuse it
    // before opening.
    for (const char* pipe : {"pipe.png", "frames/frame_0000.png", "video/demo.mp4"})
        ASSERT_EQ(mkfifo((folder / pipe).c_str(), 0644), 0) << pipe;
    write("victim.png", "victim");
    // link.png points at victim.png; the checks at the end need victim.png to keep its bytes and
    // link.png to stay a link.
    fs::create_symlink("victim.png", folder / "link.png");
    fs::create_directories(folder / "linked");
    // A relative link that resolves one level up to victim.png, placed where demo writes its gif.
    fs::create_symlink("../victim.png", folder / "linked/demo.gif");
    prefix = kDeadline;
    // Each row pairs a command line with text that its error message must contain.
    const struct {
        const char* arguments;
        const char* mentions;
    } cases[] = {
        {"save folder", "the project file folder is a folder"},
        {"save missing/x.json", "cannot write missing/x.json: it is in a folder that does not exist"},
        {"save ''", "the project file is empty"},
        {"panel --out folder", "--out folder is a folder"},
        {"run folder", "the script folder is a folder, not a file"},
        {"run ok.json --save folder", "--save folder is a folder"},
        {"run ok.json --save missing/x.json", "cannot write missing/x.json: it is in a folder that does not exist"},
        {"--module notes.txt about", "notes.txt is not an ELF module"},
        {"--module notes.txt render --size 8x8", "notes.txt is not an ELF module"},
        // A folder that cannot be written into is said the same way by every command, before any
        // work (run does not run its script).
        {"panel --out ro/panel.png", "cannot write into the folder ro: it is read-only"},
        {"render --out ro/frames --size 8x8 --duration 0.1", "cannot write into the folder ro: it is read-only"},
        {"demo --out ro --size 8x8 --duration 0.1", "cannot write into the folder ro: it is read-only"},
        {"run ok.json --save ro/x.json", "cannot write into the folder ro: it is read-only"},
        {"save ro/x.json", "cannot write into the folder ro: it is read-only"},
        {"panel --out notes.txt/panel.png", "cannot write into the folder notes.txt: it is a file, not a folder"},
        {"render --out notes.txt/frames --size 8x8 --duration 0.1",
         "cannot write into the folder notes.txt: it is a file, not a folder"},
        {"demo --out notes.txt --size 8x8 --duration 0.1",
         "cannot write into the folder notes.txt: it is a file, not a folder"},
        {"run ok.json --save notes.txt/x.json", "cannot write into the folder notes.txt: it is a file, not a folder"},
        {"save notes.txt/x.json", "cannot write into the folder notes.txt: it is a file, not a folder"},
        // An output that is not a regular file: never waited on, written through or replaced.
        {"panel --out pipe.png", "cannot write pipe.png: it is a pipe"},
        {"render --out frames --size 8x8 --duration 0.1", "cannot write frames/frame_0000.png: it is a pipe"},
        {"demo --out video --size 8x8 --duration 0.1", "cannot write video/demo.mp4: it is a pipe"},
        {"panel --out link.png", "cannot write link.png: it is a symbolic link"},
        {"demo --out linked --size 8x8 --duration 0.1", "cannot write linked/demo.gif: it is a symbolic link"},
    };
    for (const auto& c : cases)
        expectInputError(c.arguments, c.mentions);
    // A refused write must name only the path the user typed, never a .tmp path.
    EXPECT_EQ(sim("save missing/x.json").err.find(".tmp"), std::string::npos) << "the message names the user's path";
    // A refused write must not create the missing parent folder either.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
    EXPECT_TRUE(fs::is_empty(folder / "ro"));
    EXPECT_EQ(readFile(folder / "victim.png"), "victim");
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    // frames holds only the pipe frame_0000.png, so render stopped before it wrote any other
    // frame.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "frames"), fs::directory_iterator()), 1);
    // Demo's other outputs must be absent, which shows the refusal came before demo made frames or
    // pictures.
    for (const char* made : {"video/frames", "video/timeline.png", "linked/frames", "linked/panel.png"})
        EXPECT_FALSE(fs::exists(folder / made)) << made;
    // No temporary file may be left anywhere under the folder after all the refusals.
    EXPECT_FALSE(temporaryFilesLeft(folder));
}

// A project expression throws non-ASCII UTF-8 text. Every line that run prints must parse as JSON,
// and each warning must carry the thrown bytes unchanged.
TEST_F(CliTest, RunLinesAreValidUtf8WhenAnExpressionThrowsAnEmoji)
{
    // A saved default project is edited rather than written by hand, so its other fields stay
    // valid.
    ASSERT_EQ(sim("save plain.json").status, 0);
    nlohmann::json project = nlohmann::json::parse(readFile(folder / "plain.json"));
    // Replaces the first parameter's expression with one that throws the text, and enables it so
    // that it is evaluated.
    project["params"][0]["expression"] = {{"text", "throw '\xF0\x9F\x98\x80 caf\xC3\xA9'"}, {"enabled", true}};
    write("emoji.json", project.dump());
    write("dump.json", R"({"steps": [{"do": "dump"}, {"do": "render"}]})");

    const SimRun run = sim("run dump.json --project emoji.json");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    int warned = 0;
    for (std::string line; std::getline(in, line);) {
        // Text that passed through UTF-16 and was re-encoded half by half would show a surrogate
        // half, starting with these bytes, instead of the original four-byte sequence.
        EXPECT_EQ(line.find("\xED\xA0"), std::string::npos) << "a surrogate half: " << line;
        const nlohmann::json parsed = nlohmann::json::parse(line); // refuses invalid UTF-8
        // A line without a warnings field counts as an empty array.
        for (const auto& warning : parsed.value("warnings", nlohmann::json::array())) {
            EXPECT_NE(warning.get<std::string>().find("\xF0\x9F\x98\x80 caf\xC3\xA9"), std::string::npos) << warning;
            ++warned;
        }
    }
    // At least one warning must have been seen; otherwise the loop checked nothing.
    EXPECT_GT(warned, 0) << run.out;
}

} // namespace
} // namespace vorlane::sim
