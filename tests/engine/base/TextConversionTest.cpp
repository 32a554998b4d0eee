/*
 * Tables of texts and the values they must convert to, for integers, floating-point numbers and
 * booleans, followed by String objects and formatting. Number parsing skips leading white space,
 * reads as far as the text makes sense and gives 0 when no number starts there; it reports no
 * error.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/AutoreleasePool.h"
#include "engine/Values.h"

TEST(TextConversion, IntegerIsTheLeadingDecimalDigitsWithSign) {
    // Parsing stops at the first character that does not fit: "3.9" gives 3 and "0x1F" gives 0.
    // Values out of range stick at the nearest limit, so 2147483648 becomes INT_MAX.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"-12", -12}, {"+12", 12}, {"  42", 42}, {"\t\n7", 7},
        {"12abc", 12}, {"3.9", 3}, {"-", 0}, {"+", 0}, {"- 5", 0}, {"--5", 0}, {"007", 7}, {"1e3", 1},
        {"0x1F", 0}, {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN}, {"99999999999999999999", INT_MAX},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::textToInt(text), expected) << '"' << text << '"';
}

TEST(TextConversion, FloatIsTheLeadingDecimalNumber) {
    // An exponent counts only when digits follow it, so "1e+" is 1. The words "inf" and "nan" and
    // hexadecimal are not read as numbers.
    const std::pair<const char*, double> cases[] = {
        {"", 0}, {"abc", 0}, {"1.5", 1.5}, {"-1.5", -1.5}, {"+2", 2}, {" 0.25", 0.25}, {".5", 0.5},
        {"5.", 5}, {".", 0}, {"-.", 0}, {"1e3", 1000}, {"1E-2", 0.01}, {"1e", 1}, {"1e+", 1},
        {"2.5x", 2.5}, {"50.000000", 50}, {"inf", 0}, {"nan", 0}, {"0x10", 0}, {"--1", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(engine::textToDouble(text), expected) << '"' << text << '"';
    EXPECT_TRUE(std::isinf(engine::textToDouble("1e999")));
}

// A float field read from a file ("%f" texts of the save files) is clamped to the float range:
// converting a finite double beyond it is undefined behaviour, which the sanitizer build reports.
TEST(TextConversion, FloatsBeyondTheFloatRangeAreClamped) {
    // 3.5e38 is an ordinary double just above FLT_MAX (about 3.4e38). 1e-300 is too small for a
    // float and becomes 0.
    const std::pair<const char*, float> cases[] = {
        {"1e300", FLT_MAX}, {"-1e300", -FLT_MAX}, {"3.5e38", FLT_MAX}, {"12.5", 12.5f}, {"1e-300", 0.f},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::textToFloat(text), expected) << '"' << text << '"';
    // This text already overflows double to infinity, which is passed on as infinity and not
    // clamped.
    EXPECT_TRUE(std::isinf(engine::textToFloat("1e999")));
    EXPECT_EQ(engine::String::create("-1e300")->floatValue(), -FLT_MAX);
}

TEST(TextConversion, BooleanIsFalseOnlyForEmptyZeroAndFalse) {
    // The comparison is exact, with no trimming or case folding, so " 0", "00" and "False" all
    // count as true.
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"0", false}, {"false", false}, {"true", true}, {"1", true}, {"False", true},
        {"FALSE", true}, {" 0", true}, {"0 ", true}, {"00", true}, {"no", true}, {" ", true},
        {"false ", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::textToBool(text), expected) << '"' << text << '"';
}

TEST(TextConversion, StringObjectsAndFormatting) {
    engine::AutoreleasePool pool;
    engine::String* s = engine::String::createWithFormat("%d-%02d-%02d", 2026, 1, 5);
    EXPECT_EQ(s->text(), "2026-01-05");
    EXPECT_EQ(s->intValue(), 2026);
    EXPECT_TRUE(s->boolValue());
    EXPECT_FLOAT_EQ(engine::String::create("%f")->floatValue(), 0.f);
    EXPECT_FLOAT_EQ(engine::String::create(engine::formatText("%f", 12.5))->floatValue(), 12.5f);
    EXPECT_TRUE(s->isEqual(engine::String::create("2026-01-05")));
    EXPECT_FALSE(s->isEqual(nullptr));
    // Makes a result of 10002 characters, to show that long output is not cut short.
    const std::string longText(10000, 'q');
    EXPECT_EQ(engine::formatText("<%s>", longText.c_str()), "<" + longText + ">");
    EXPECT_EQ(engine::formatText("%s", ""), "");
}
