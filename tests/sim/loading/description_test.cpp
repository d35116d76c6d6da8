// The module as a host first meets it: the description resource read without loading it, and the
// one exported symbol.
#include "build_paths.h"
#include "exported_symbols.h"
#include "loading/effect_description.h"
#include "loading/elf_section.h"
#include "sim_fixture.h"

namespace vorlane::sim::test {
namespace {

// The resource bytes, written out by hand: header, then per property vendor "8BIM" stored as
// M I B 8, the key reversed the same way, identifier 0, length, padded data.
const std::vector<uint8_t> kExpectedDescription = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 'M', 'I', 'B', '8', 'd', 'n', 'i', 'k', 0,   0,
    0,    0,    4,    0,    0,    0,    'T',  'K',  'F',  'e',  'M', 'I', 'B', '8', 'e', 'm', 'a', 'n', 0,   0,
    0,    0,    8,    0,    0,    0,    7,    'V',  'o',  'r',  'l', 'a', 'n', 'e', 'M', 'I', 'B', '8', 'g', 't',
    'a',  'c',  0,    0,    0,    0,    8,    0,    0,    0,    7,   'Q', 'u', 'e', 'n', 'd', 'a', 'l', 'M', 'I',
    'B',  '8',  '4',  '6',  '6',  '8',  0,    0,    0,    0,    16,  0,   0,   0,   'E', 'n', 't', 'r', 'y', 'P',
    'o',  'i',  'n',  't',  'F',  'u',  'n',  'c',  0,    0,    'M', 'I', 'B', '8', 'R', 'V', 'P', 'e', 0,   0,
    0,    0,    4,    0,    0,    0,    2,    0,    0,    0,    'M', 'I', 'B', '8', 'R', 'V', 'S', 'e', 0,   0,
    0,    0,    4,    0,    0,    0,    13,   0,    9,    0,    'M', 'I', 'B', '8', 'R', 'E', 'V', 'e', 0,   0,
    0,    0,    4,    0,    0,    0,    0x02, 0x0E, 0x09, 0x00, 'M', 'I', 'B', '8', 'F', 'N', 'I', 'e', 0,   0,
    0,    0,    2,    0,    0,    0,    0,    0,    0,    0,    'M', 'I', 'B', '8', 'O', 'L', 'G', 'e', 0,   0,
    0,    0,    4,    0,    0,    0,    0x00, 0x80, 0x00, 0x04, 'M', 'I', 'B', '8', '2', 'L', 'G', 'e', 0,   0,
    0,    0,    4,    0,    0,    0,    0,    0,    0,    0,    'M', 'I', 'B', '8', 'A', 'N', 'M', 'e', 0,   0,
    0,    0,    12,   0,    0,    0,    11,   'Q',  'N',  'D',  ' ', 'V', 'o', 'r', 'l', 'a', 'n', 'e', 'M', 'I',
    'B',  '8',  'L',  'F',  'e',  'a',  0,    0,    0,    0,    4,   0,   0,   0,   0,   0,   0,   0,
};

// The section is read from the built module file without loading the module. It must match the
// hand-written table byte for byte, so any change to the resource shows up here.
TEST(Description, ResourceBytesAreExactlyTheDescribedLayout)
{
    const auto section = readElfSection(vorlane::test::kModulePath, ".pipl");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(*section, kExpectedDescription);
}

TEST(Description, ParsesIntoTheEffectsIdentity)
{
    // The fields are parsed from the same section read from the module path. Version and flags are
    // compared as whole numbers exactly as stored.
    const EffectDescription d = readEffectDescription(vorlane::test::kModulePath);
    EXPECT_EQ(d.kind, "eFKT");
    EXPECT_EQ(d.name, "Vorlane");
    EXPECT_EQ(d.category, "Quendal");
    EXPECT_EQ(d.entryPoint, "EntryPointFunc");
    EXPECT_EQ(d.matchName, "QND Vorlane");
    EXPECT_EQ(d.version, 593410u);
    EXPECT_EQ(d.globalFlags, 0x04008000u);
    EXPECT_EQ(d.globalFlags2, 0u);
    EXPECT_EQ(d.apiVersionMajor, 13);
    EXPECT_EQ(d.apiVersionMinor, 9);
    EXPECT_EQ(d.keys.size(), 12u);
}

// Each damaged copy differs from the good bytes in one place. The parser must throw a
// runtime_error for each instead of reading past the data it was given.
TEST(Description, DamagedResourcesAreRefusedWithAReason)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Keeping the first 60 bytes ends the data partway through the properties.
    std::vector<uint8_t> truncated(kExpectedDescription.begin(), kExpectedDescription.begin() + 60);
    std::vector<uint8_t> longLength = kExpectedDescription;
    longLength[23] = 0xFF; // length of the first property
    std::vector<uint8_t> hugeCount = kExpectedDescription;
    // The case is labelled as a property count: the changed byte makes it claim far more
    // properties than the bytes hold.
    hugeCount[9] = 0x7F;
    std::vector<uint8_t> counted = kExpectedDescription;
    // The string count then exceeds the property's own data length, so trusting it would read into
    // the properties that follow.
    counted[46] = 200; // "Vorlane" claims 200 characters
    const Case cases[] = {
        {"empty", {}},
        {"truncated", truncated},
        {"length past the end", longLength},
        {"absurd property count", hugeCount},
        {"counted string longer than its property", counted},
    };
    for (const Case& c : cases)
        EXPECT_THROW(parseEffectDescription(c.bytes), std::runtime_error) << c.what;
}

TEST(Description, ModuleExportsOnlyTheEntryPoint)
{
    // The exported symbols must be exactly this single name, in a one-element vector.
    EXPECT_EQ(vorlane::test::exportedSymbols(vorlane::test::kModulePath), std::vector<std::string>{"EntryPointFunc"});
}

TEST(Description, HostFindsTheEntryPointByTheDescribedName)
{
    // The first check shows the name the host read from the description. The non-null entry point
    // shows the module exports a symbol by that name.
    auto host = loadHost();
    EXPECT_EQ(host->module().description().entryPoint, "EntryPointFunc");
    EXPECT_NE(host->module().entryPoint(), nullptr);
}

} // namespace
} // namespace vorlane::sim::test
