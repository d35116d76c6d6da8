// Expressions reach the standard library and their own functions, and nothing else.

#include "fake_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane::sim::test {
namespace {

// Every name is tried with every lookup, 17 names × 5 lookups = 85 evaluations, and each must
// yield 1.
TEST(ExpressionSandbox, NothingBeyondTheStandardLibraryIsReachable)
{
    const char* names[] = {"require", "module",      "exports",     "print",       "alert",     "console",
                           "load",    "read",        "readFile",    "process",     "Duktape",   "CBOR",
                           "Buffer",  "TextEncoder", "TextDecoder", "performance", "globalThis"};
    // Each way an expression can look up a global name.
    const char* lookups[] = {
        "typeof NAME === 'undefined'",
        "!('NAME' in this)",
        "Function('return typeof NAME')() === 'undefined'",
        "(0, eval)('typeof NAME') === 'undefined'",
        "Object.getPrototypeOf(this).NAME === undefined",
    };
    ExpressionEngine engine;
    for (const std::string name : names) {
        // Taking each lookup by value keeps the NAME template intact for the next name.
        for (std::string lookup : lookups) {
            for (std::size_t at; (at = lookup.find("NAME")) != std::string::npos;) {
                lookup.replace(at, 4, name);
            }
            // The ternary turns the boolean into the number that numberOf reads.
            EXPECT_EQ(numberOf(engine, lookup + " ? 1 : 0"), 1.0) << lookup;
        }
    }
}

TEST(ExpressionSandbox, TheStandardLibraryIsThere)
{
    ExpressionEngine engine;
    // Math.round(4 + 3.14159...) gives 7.
    EXPECT_EQ(numberOf(engine, "Math.round(Math.sqrt(16) + Math.PI)"), 7.0);
    EXPECT_EQ(numberOf(engine, "JSON.parse(JSON.stringify({ a: [1, 2] })).a[1]"), 2.0);
    // parseInt stops at 'p', giving 12, and Number('0.5') adds 0.5.
    EXPECT_EQ(numberOf(engine, "parseInt('12px', 10) + Number('0.5')"), 12.5);
    // The default sort orders [1, 2, 3], and doubling the third element gives 6.
    EXPECT_EQ(numberOf(engine, "[3, 1, 2].sort().map(function (x) { return x * 2; })[2]"), 6.0);
    EXPECT_EQ(numberOf(engine, "/b+/.exec('abbbc')[0].length"), 3.0);
    EXPECT_EQ(numberOf(engine, "new Float64Array([1.5, 2])[0]"), 1.5);
}

} // namespace
} // namespace vorlane::sim::test
