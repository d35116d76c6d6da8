// Project files: saved through Sequence flatten, opened through Sequence resetup, refused whole
// when damaged.
#include "project_file.h"
#include "read_file.h"
#include "sim_fixture.h"
#include "temp_folder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace vorlane::sim::test {
namespace {

using vorlane::test::readFile;

// Each test gets a folder of its own; path names a file inside it as a string, the form the save
// and open calls take.
struct ProjectTest : ::testing::Test {
    vorlane::test::TempFolder folder{"vorlane_project_test"};
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

// Saving, opening and saving again must give the same bytes, so whatever a save writes, an open
// must restore in full.
TEST_F(ProjectTest, SaveOpenSaveIsByteIdentical)
{
    std::string first;
    {
        auto host = loadHost();
        Instance& instance = applyOk(*host);
        // Parameter 2 is a float slider: the check after opening reads it back through fs_d.
        instance.setParam(2, ParamValue::ofNumber(42.25));
        // Turning this boolean on is what the hidden check on stream 5 depends on, as that check's
        // message says.
        instance.setParam(4, ParamValue::ofBoolean(true));
        // Sets the stream directly rather than through setParam; PF_Pixel's first member is alpha,
        // which the check after opening reads back as 127.
        instance.streams().set(12, ParamValue::ofColour(PF_Pixel{127, 1, 2, 3}));
        saveProject(instance, path("a.json"));
        first = readFile(path("a.json"));
    }
    auto host = loadHost();
    Instance& opened = openProject(*host, path("a.json"));
    EXPECT_EQ(opened.streams().at(2).def.u.fs_d.value, 42.25);
    EXPECT_EQ(opened.streams().at(12).def.u.cd.value.alpha, 127);
    EXPECT_FALSE(opened.streams().at(5).hidden) << "Loop is on, so its time shows";
    saveProject(opened, path("b.json"));
    // Compared as whole files, so field order and number formatting must also come out the same.
    EXPECT_EQ(readFile(path("b.json")), first);
    expectCleanShutdown(*host);
}

TEST_F(ProjectTest, TheSeedAndTheRigSurviveAReopen)
{
    auto host = loadHost();
    Instance& instance = applyOk(*host);
    // Stream 3 is an integer slider, read through sd.
    const A_long seed = instance.streams().at(3).def.u.sd.value;
    // The project goes through text in memory, not a file.
    const std::string text = projectJson(instance);
    // Removing the first instance leaves the host empty, so opened is the only instance.
    host->removeInstance(instance);
    Instance& opened = openProjectText(*host, text);
    EXPECT_EQ(opened.streams().at(3).def.u.sd.value, seed);
    // The expression on stream 7 must come back enabled, and the sequence data's flags must read
    // back as written.
    EXPECT_TRUE(opened.streams().at(7).expressionEnabled);
    EXPECT_EQ(sequenceFlags(sequenceBytes(opened)), 3);
}

// Each case is opened against a host with no instances, and each refusal must leave it with none.
TEST_F(ProjectTest, DamagedFilesAreRefusedAndNothingIsLoaded)
{
    auto host = loadHost();
    const nlohmann::json good = nlohmann::json::parse(projectJson(applyOk(*host)));
    // Only the text is kept; the instance that produced it is removed before any case opens.
    host->removeInstance(*host->instances().front());

    // Edits a fresh copy of the good project each time, so no case carries another's damage.
    const auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json copy = good;
        edit(copy);
        return copy.dump();
    };
    // The project with a field's value written as this text, as no JSON writer would write it.
    const auto written = [&](const char* field, const std::string& text) {
        const std::string marker = "\"the value\"";
        std::string project = edited([&](auto& j) { j[field] = "the value"; });
        // The quoted placeholder is swapped for raw text, which lets a case write forms such as -0
        // or 1e999 that the library's dump would not produce.
        return project.replace(project.find(marker), marker.size(), text);
    };
    // Every bad effect_version, whatever its kind, gives this one message.
    const std::string notAVersion = "\"effect_version\" must be a whole number from 0 to 4294967295";
    // A string's first hundred characters as JSON writes it: its opening quote and 99 of its own.
    const std::string quoted = "\"" + std::string(99, 'v') + "\xE2\x80\xA6";
    // mentions defaults to empty, and find of an empty string returns 0, so a case without one
    // checks only that the open is refused with a short message.
    const struct {
        const char* what;
        std::string text;
        std::string mentions = "";
    } cases[] = {
        {"not JSON", "{\"format\": "},
        {"not an object", "[1, 2]"},
        {"another format", edited([](auto& j) { j["format"] = "something"; })},
        {"another effect", edited([](auto& j) { j["match_name"] = "XYZ Other"; })},
        {"too few parameters", edited([](auto& j) { j["params"].erase(j["params"].end() - 1); })},
        {"wrong name", edited([](auto& j) { j["params"][0]["name"] = "Speed"; })},
        {"wrong type", edited([](auto& j) { j["params"][2]["type"] = "float_slider"; })},
        {"value out of range", edited([](auto& j) { j["params"][0]["value"] = 1000.0; })},
        {"fraction in an integer slider", edited([](auto& j) { j["params"][2]["value"] = 4.5; })},
        {"colour with three bytes", edited([](auto& j) {
             // Parameter 6 holds a colour; four bytes are expected, so three are refused.
             j["params"][6]["value"] = {1, 2, 3};
         })},
        {"colour byte out of range", edited([](auto& j) {
             // 256 does not fit in a byte.
             j["params"][6]["value"] = {255, 256, 0, 0};
         })},
        {"hidden not a boolean", edited([](auto& j) { j["params"][0]["hidden"] = 1; })},
        {"short sequence data", edited([](auto& j) { j["sequence_data"] = "564c0200"; })},
        {"odd hex", edited([](auto& j) { j["sequence_data"] = "564c020002e0900"; })},
        {"not hex", edited([](auto& j) { j["sequence_data"] = "zz4c0200020e0900"; })},
        {"missing params", edited([](auto& j) { j.erase("params"); })},
        {"effect_version an object", edited([](auto& j) {
             // A thousand members make the value large, yet the message must still stay under 300
             // characters.
             j["effect_version"] = nlohmann::json::object();
             for (int i = 0; i < 1000; ++i)
                 j["effect_version"]["k" + std::to_string(i)] = nlohmann::json::object();
         }),
         notAVersion},
        {"effect_version a long string", edited([](auto& j) { j["effect_version"] = std::string(4000, '9'); }),
         notAVersion},
        {"effect_version -0", written("effect_version", "-0"), notAVersion},
        {"effect_version below 0", written("effect_version", "-1"), notAVersion},
        {"effect_version a fraction", written("effect_version", "593410.5"), notAVersion},
        {"effect_version beyond 32 bits", written("effect_version", "4294967296"), notAVersion},
        {"a number beyond a double's", written("effect_version", "1e999"), "it holds a number too large to read"},
        {"effect_version missing", edited([](auto& j) { j.erase("effect_version"); }),
         "the file has no \"effect_version\""},
        {"format_version a long string", edited([](auto& j) { j["format_version"] = std::string(5000, 'v'); }),
         "format_version " + quoted + " is not one this host reads"},
        {"match_name a long string", edited([](auto& j) { j["match_name"] = std::string(5000, 'v'); }),
         "another effect (" + quoted + ")"},
    };
    for (const auto& c : cases) {
        try {
            // Only ProjectError is caught; any other exception type fails the test.
            openProjectText(*host, c.text);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const ProjectError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.mentions), std::string::npos) << c.what << ": " << message.substr(0, 300);
            // Holds every message under 300 characters whatever the size of the value that caused
            // it.
            EXPECT_LT(message.size(), 300u) << c.what << ": a message quotes little of the file";
        }
        // Refusal is all or nothing: a partly read project would leave an instance behind.
        EXPECT_TRUE(host->instances().empty()) << c.what;
    }
    expectCleanShutdown(*host);
}

// Text that is not JSON is refused as no project or a damaged one, at the line and column an editor
// shows (the parser's own count), and without the parser's words.
TEST_F(ProjectTest, TextThatIsNotJsonIsRefusedSayingWhereItIsDamaged)
{
    auto host = loadHost();
    const std::string good = projectJson(applyOk(*host));
    host->removeInstance(*host->instances().front());
    const struct {
        const char* what;
        std::string text;
        const char* where;
    } cases[] = {
        {"words", "not a project at all", "line 1, column 2"},
        {"cut short", good.substr(0, 40), nullptr},
        {"a stray character on the third line", "{\n  \"format\": 1,\n  x\n}", "line 3, column 3"},
        {"a comma too many", "[1, 2,]", "line 1, column 7"},
        {"empty", "", "line 1, column 1"},
    };
    for (const auto& c : cases) {
        // Where the parser itself says it stumbled.
        std::string parsersPlace;
        try {
            // The library's own parse shows where it stops, so the expected place follows the
            // parser rather than a count written here.
            const nlohmann::json parsed = nlohmann::json::parse(c.text);
            ADD_FAILURE() << c.what << ": parsed as " << parsed.dump();
        } catch (const nlohmann::json::parse_error& error) {
            const std::string said = error.what();
            const size_t at = said.find("line ");
            parsersPlace = said.substr(at, said.find(':', at) - at);
        }
        // The cut-short case gives no place of its own, since where the cut falls depends on the
        // saved text; it is only compared with the host's message below.
        if (c.where != nullptr)
            EXPECT_EQ(parsersPlace, c.where) << c.what;
        try {
            openProjectText(*host, c.text);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const ProjectError& error) {
            const std::string message = error.what();
            // The whole message is fixed apart from the place, which must match the parser's.
            EXPECT_EQ(message, "not a usable project file: it is not a Vorlane project, or it is damaged (not valid "
                               "JSON at " +
                                   parsersPlace + ")")
                << c.what;
            // The library's exception id must not reach the message the user reads.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        }
    }
    expectCleanShutdown(*host);
}

// A field the host does not read is an error, not ignored; the cases show parameters counted from
// one, index 1 being "parameter 2", and a long name cut to 100 characters.
TEST_F(ProjectTest, UnknownFieldsAreRefusedByName)
{
    auto host = loadHost();
    const nlohmann::json good = nlohmann::json::parse(projectJson(applyOk(*host)));
    host->removeInstance(*host->instances().front());

    const struct {
        const char* where;
        std::function<void(nlohmann::json&)> edit;
        std::string mentions;
    } cases[] = {
        {"the file", [](auto& j) { j["colour_space"] = "linear"; },
         "the file has a field this host does not know: \"colour_space\""},
        {"a parameter", [](auto& j) { j["params"][1]["keyframes"] = nlohmann::json::array(); },
         "parameter 2 has a field this host does not know: \"keyframes\""},
        {"an expression", [](auto& j) { j["params"][5]["expression"]["language"] = "js"; },
         "parameter 6: \"expression\" has a field this host does not know: \"language\""},
        {"the file, by a long name", [](auto& j) { j[std::string(5000, 'n')] = 1; },
         "the file has a field this host does not know: \"" + std::string(100, 'n') + "\xE2\x80\xA6\""},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of the good project.
        nlohmann::json edited = good;
        c.edit(edited);
        try {
            openProjectText(*host, edited.dump());
            ADD_FAILURE() << c.where << ": opened";
        } catch (const ProjectError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << c.where << ": " << error.what();
        }
        EXPECT_TRUE(host->instances().empty()) << c.where;
    }
    expectCleanShutdown(*host);
}

// A save that fails must leave the earlier file's bytes as they were.
TEST_F(ProjectTest, AFailedSaveLeavesTheOldFileAlone)
{
    auto host = loadHost();
    Instance& instance = applyOk(*host);
    saveProject(instance, path("keep.json"));
    const std::string before = readFile(path("keep.json"));
    // Arms a failure of the host's handle allocation so that the next save throws.
    host->faults().failCall("PF Handle Suite/host_new_handle", 1, 7777);
    EXPECT_THROW(saveProject(instance, path("keep.json")), std::runtime_error);
    // The first save's bytes are still there.
    EXPECT_EQ(readFile(path("keep.json")), before);
    // Nothing is left beside it: the temporary file the save wrote is gone.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
}

} // namespace
} // namespace vorlane::sim::test
