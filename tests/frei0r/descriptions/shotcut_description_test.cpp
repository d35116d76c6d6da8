// Shotcut's description of the filter (frei0r/shotcut/vorlane/): the metadata names the filter's MLT
// service and its panel, and the panel sets each parameter by the filter's own index, dividing each
// number by the effect's units and starting from the filter's own defaults.
#include "build_paths.h"
#include "filter_defaults.h"
#include "filter_parameters.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <regex>
#include <string>

namespace vorlane::frei0r {
namespace {

// Each test reads the Shotcut description files from this folder under the frei0r source tree,
// whose path comes from the build.
const juce::File kFolder(juce::String(vorlane::test::kFrei0rSourceDir) + "/shotcut/vorlane");

std::string text(const char* file)
{
    // juce::File::loadFileAsString gives an empty string for a file that cannot be read, so a
    // missing file shows up as empty text rather than as an exception.
    return kFolder.getChildFile(file).loadFileAsString().toStdString();
}

// Every match of a pattern with two groups, as first group → second group.
std::map<std::string, std::string> matches(const std::string& qml, const char* pattern)
{
    // A std::map keeps one value per key, so when a first group matches twice, the later match's
    // value replaces the earlier one.
    std::map<std::string, std::string> found;
    const std::regex expression(pattern);
    // A default-constructed std::sregex_iterator is the end iterator, so the loop visits each
    // non-overlapping match from left to right.
    for (std::sregex_iterator match(qml.begin(), qml.end(), expression), end; match != end; ++match)
        found[(*match)[1]] = (*match)[2];
    return found;
}

// A parameter's name as the panel's property names spell it: "Loop time" → "looptime".
std::string plainName(const std::string& name)
{
    // Spaces are dropped and letters lowercased, so "Loop time" and the property prefix "looptime"
    // compare equal.
    std::string plain;
    for (char c : name)
        if (c != ' ')
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

TEST(ShotcutDescription, MetadataNamesTheFrei0rServiceAndItsPanel)
{
    const std::string meta = text("meta_frei0r.qml");
    ASSERT_FALSE(meta.empty());
    // Takes both key: 'value' and key: qsTr('value'); a value that holds a single quote is not
    // matched.
    const std::map<std::string, std::string> fields = matches(meta, R"((\w+):\s*(?:qsTr\()?'([^']*)')");
    // The count check turns a missing field into a failed comparison with "" instead of an
    // exception from at().
    EXPECT_EQ(fields.count("mlt_service") ? fields.at("mlt_service") : "", "frei0r.vorlane");
    EXPECT_EQ(fields.count("name") ? fields.at("name") : "", "Vorlane");
    // The qml field must name exactly one panel file, and that file has to exist beside the
    // metadata.
    ASSERT_EQ(fields.count("qml"), 1u);
    EXPECT_TRUE(kFolder.getChildFile(fields.at("qml")).existsAsFile()) << fields.at("qml");
}

TEST(ShotcutDescription, PanelSetsEachParameterByTheFilterIndex)
{
    const std::map<std::string, std::string> indices =
        matches(text("ui.qml"), R"(property string (\w+)Param: '(\d+)')");
    // Equal counts, together with the name check below, tie every filter parameter to one panel
    // property.
    ASSERT_EQ(indices.size(), filterParameters().size());
    for (const auto& [name, index] : indices) {
        const size_t i = std::stoul(index);
        // The index is checked before it is used, so a number the filter does not have fails here
        // instead of reading past the table.
        ASSERT_LT(i, filterParameters().size()) << name;
        EXPECT_EQ(plainName(name), plainName(filterParameters()[i].name));
    }
}

TEST(ShotcutDescription, PanelShowsEachNumberInTheEffectUnitsFromTheFilterDefaults)
{
    const std::string ui = text("ui.qml");
    const auto indices = matches(ui, R"(property string (\w+)Param: '(\d+)')");
    const auto written = matches(ui, R"(setNumber\((\w+)Param, [^,]+, (\d+)\))");
    // The back-reference \1 makes each slider read its own parameter, so a slider wired to another
    // parameter's index does not match.
    const auto read = matches(ui, R"((\w+)Slider\.value = [^;]*filter\.getDouble\(\1Param\) \* (\d+))");
    const auto defaults = matches(ui, R"(property (?:double|bool|string) (\w+)Default: ([^\n]+))");
    ASSERT_EQ(indices.size(), filterParameters().size());
    for (const auto& [name, index] : indices) {
        const int i = std::stoi(index);
        const FilterParameter& parameter = filterParameters()[static_cast<size_t>(i)];
        SCOPED_TRACE(parameter.name);
        ASSERT_EQ(defaults.count(name), 1u);
        const std::string& shown = defaults.at(name);
        switch (parameter.kind) {
        case ParameterKind::Number:
            ASSERT_EQ(written.count(name), 1u);
            ASSERT_EQ(read.count(name), 1u);
            EXPECT_EQ(std::stod(written.at(name)), parameter.effectUnits);
            EXPECT_EQ(std::stod(read.at(name)), parameter.effectUnits);
            // A shown default divided by the units gives the filter's value, for example 5 with
            // units of 1000 gives 0.005. Both sides go through effectValue so that the filter's
            // own rounding applies to each.
            EXPECT_DOUBLE_EQ(effectValue(parameter, std::stod(shown) / parameter.effectUnits),
                             effectValue(parameter, defaultNumber(i)));
            break;
        case ParameterKind::Switch:
            // A switch counts as on from 0.5 upward, so its default number is shown as a QML true
            // or false.
            EXPECT_EQ(shown, defaultNumber(i) >= 0.5 ? "true" : "false");
            break;
        case ParameterKind::Text:
            // A text default is written as a QML single-quoted string.
            EXPECT_EQ(shown, "'" + defaultText(i) + "'");
            break;
        }
    }
}

} // namespace
} // namespace vorlane::frei0r
