// Kdenlive's description of the filter (frei0r/kdenlive/frei0r_vorlane.xml) against the filter's own
// parameter table. Kdenlive stores each value as the filter takes it and shows it multiplied by the
// parameter's factor: the factor must be the effect's units, the range the filter's 0..1, and each
// default the filter's own.
#include "build_paths.h"
#include "filter_defaults.h"
#include "filter_parameters.h"
#include "gradient_text.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorlane::frei0r {
namespace {

std::unique_ptr<juce::XmlElement> description()
{
    // parse() returns null when the file is missing or is not well-formed XML, so each test
    // asserts the result before using it.
    return juce::XmlDocument::parse(
        juce::File(juce::String(vorlane::test::kFrei0rSourceDir) + "/kdenlive/frei0r_vorlane.xml"));
}

// Returns only the direct "parameter" children, in document order, because the tests pair them
// with filterParameters() by index.
std::vector<const juce::XmlElement*> parametersOf(const juce::XmlElement& effect)
{
    std::vector<const juce::XmlElement*> parameters;
    for (const auto* parameter : effect.getChildWithTagNameIterator("parameter"))
        parameters.push_back(parameter);
    return parameters;
}

std::string attribute(const juce::XmlElement& element, const char* name)
{
    // A missing attribute reads as an empty string.
    return element.getStringAttribute(name).toStdString();
}

TEST(KdenliveDescription, IsAVideoEffectOfTheFrei0rService)
{
    const auto effect = description();
    ASSERT_NE(effect, nullptr) << "the description is not well-formed XML";
    EXPECT_EQ(effect->getTagName(), "effect");
    EXPECT_EQ(attribute(*effect, "tag"), "frei0r.vorlane");
    EXPECT_EQ(attribute(*effect, "id"), "frei0r.vorlane");
    EXPECT_EQ(attribute(*effect, "type"), "video");
    ASSERT_NE(effect->getChildByName("name"), nullptr);
    EXPECT_EQ(effect->getChildByName("name")->getAllSubText(), "Vorlane");
    ASSERT_NE(effect->getChildByName("description"), nullptr);
    EXPECT_FALSE(effect->getChildByName("description")->getAllSubText().trim().isEmpty());
}

TEST(KdenliveDescription, ListsTheFilterParametersInOrderWithAWidgetForEachKind)
{
    // The Kdenlive widget types accepted for each kind; a kind with no entry makes at() throw,
    // which fails the test.
    const std::map<ParameterKind, std::set<std::string>> widgets = {
        {ParameterKind::Number, {"animated", "constant"}},
        {ParameterKind::Switch, {"bool"}},
        {ParameterKind::Text, {"keywords"}},
    };
    const auto effect = description();
    ASSERT_NE(effect, nullptr);
    const auto described = parametersOf(*effect);
    // The sizes must match before the loop can pair the i-th described parameter with the i-th
    // filter parameter.
    ASSERT_EQ(described.size(), filterParameters().size());
    for (size_t i = 0; i < described.size(); ++i) {
        const FilterParameter& parameter = filterParameters()[i];
        SCOPED_TRACE(parameter.name);
        EXPECT_EQ(attribute(*described[i], "name"), parameter.name);
        EXPECT_EQ(widgets.at(parameter.kind).count(attribute(*described[i], "type")), 1u)
            << attribute(*described[i], "type");
        ASSERT_NE(described[i]->getChildByName("name"), nullptr);
        EXPECT_EQ(described[i]->getChildByName("name")->getAllSubText(), parameter.name);
    }
}

TEST(KdenliveDescription, ShowsEachNumberInTheEffectUnits)
{
    const auto effect = description();
    ASSERT_NE(effect, nullptr);
    const auto described = parametersOf(*effect);
    ASSERT_EQ(described.size(), filterParameters().size());
    for (size_t i = 0; i < described.size(); ++i) {
        const FilterParameter& parameter = filterParameters()[i];
        const juce::XmlElement& xml = *described[i];
        SCOPED_TRACE(parameter.name);
        if (parameter.kind != ParameterKind::Number) {
            EXPECT_FALSE(xml.hasAttribute("factor"));
            continue;
        }
        // This is an exact comparison, and a missing factor reads as 0, which fails for any
        // non-zero number of units.
        EXPECT_EQ(xml.getDoubleAttribute("factor"), parameter.effectUnits);
        // The filter's 0..1, shown multiplied by the factor.
        EXPECT_EQ(xml.getDoubleAttribute("min", -1), 0.0);
        EXPECT_EQ(xml.getDoubleAttribute("max"), parameter.effectUnits);
        // decimals must be exactly "0" for whole numbers; any other text, or none, counts as
        // fractional.
        EXPECT_EQ(attribute(xml, "decimals") == "0", parameter.wholeNumber) << attribute(xml, "decimals");
    }
}

TEST(KdenliveDescription, DefaultsAreTheFilterOwn)
{
    const auto effect = description();
    ASSERT_NE(effect, nullptr);
    const auto described = parametersOf(*effect);
    ASSERT_EQ(described.size(), filterParameters().size());
    // i is an int because defaultNumber() and defaultText() take an int.
    for (int i = 0; i < static_cast<int>(described.size()); ++i) {
        const FilterParameter& parameter = filterParameters()[static_cast<size_t>(i)];
        const juce::XmlElement& xml = *described[static_cast<size_t>(i)];
        SCOPED_TRACE(parameter.name);
        ASSERT_TRUE(xml.hasAttribute("default"));
        switch (parameter.kind) {
        case ParameterKind::Number:
            // Compared as the effect receives them: both go through the filter's own scaling.
            EXPECT_DOUBLE_EQ(effectValue(parameter, xml.getDoubleAttribute("default")),
                             effectValue(parameter, defaultNumber(i)));
            break;
        case ParameterKind::Switch:
            // A switch default is stored as "1" or "0"; a filter default of 0.5 or more expects
            // "1".
            EXPECT_EQ(attribute(xml, "default"), defaultNumber(i) >= 0.5 ? "1" : "0");
            break;
        case ParameterKind::Text:
            EXPECT_EQ(attribute(xml, "default"), defaultText(i));
            break;
        }
    }
}

TEST(KdenliveDescription, EachGradientKeywordAddsAStopTheFilterReads)
{
    const auto effect = description();
    ASSERT_NE(effect, nullptr);
    const auto described = parametersOf(*effect);
    ASSERT_EQ(described.size(), filterParameters().size());
    const juce::XmlElement& gradient = *described[kGradientParameter];
    // paramlist is split on ";" and paramlistdisplay on ","; their counts must match so that each
    // keyword has a label.
    const juce::StringArray keywords = juce::StringArray::fromTokens(gradient.getStringAttribute("paramlist"), ";", "");
    ASSERT_NE(gradient.getChildByName("paramlistdisplay"), nullptr);
    const juce::StringArray shown =
        juce::StringArray::fromTokens(gradient.getChildByName("paramlistdisplay")->getAllSubText(), ",", "");
    ASSERT_FALSE(keywords.isEmpty());
    EXPECT_EQ(shown.size(), keywords.size());

    const std::string text = attribute(gradient, "default");
    // The stop count of the default text is the base that each keyword must raise by exactly one.
    const size_t stops = readGradientText(text).stops.size();
    for (const juce::String& keyword : keywords) {
        SCOPED_TRACE(keyword.toStdString());
        // The keyword is appended with no separator added, so each keyword must read as a complete
        // extra stop on its own.
        const GradientReading reading = readGradientText(text + keyword.toStdString());
        // Inserted at the end of the text, a stop may come out of order: the filter sorts it in.
        EXPECT_TRUE(reading.usable);
        EXPECT_EQ(reading.stops.size(), stops + 1);
    }
}

} // namespace
} // namespace vorlane::frei0r
