#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

using platform::FindText;
using platform::GetBlankText;
using platform::RaiseToPower;
using platform::ToInt;
using platform::ToShort;
using platform::ToText;

TEST(TextTest, SourceLiteralsBecomeCodePage936Bytes) {
    // The rest of these tests spell two-byte characters as escapes; this one
    // ties them to the build's character set.
    EXPECT_EQ(std::string_view("１２"), "\xA3\xB1\xA3\xB2");
    EXPECT_EQ(std::string_view("啊"), "\xB0\xA1");
    EXPECT_EQ(std::string_view("＋"), "\xA3\xAB");
    EXPECT_EQ(std::string_view("　"), "\xA1\xA1");
}

TEST(TextTest, ToIntFollowsTheConversionRule) {
    struct Case {
        std::string_view text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"12abc", 12},
        {"abc", 0},
        {" +7", 7},
        {"-1", -1},
        {"\t\n\v\f\r 9", 9},
        {"+-5", 0},
        {"- 5", 0},
        {"5 6", 5},
        {"\xA3\xB1\xA3\xB2", 12}, // full-width digits
        {"１２３", 123},          // the same, as typed into the source
        {"\xA3\xAD\xA3\xB5", -5}, // full-width minus and five
        {"＋3", 3},               // full-width plus
        {"　42", 42},             // ideographic space is a blank
        {"1啊2", 1},              // another two-byte character stops the digits
        {"啊2", 0},               // ... also before the first digit
        {"\x81\x35", 0},          // a lead byte takes the next byte with it
        {"12\xB0", 12},           // a lead byte that ends the text is dropped
        {"\xB0", 0},
        {"4294967396", 100}, // wraps modulo 2^32
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"4294967295", -1},
        {"-4294967295", 1},
        {"99999999999999999999", 1661992959}, // 10^20 - 1 modulo 2^32
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

TEST(TextTest, ToShortKeepsTheLow16Bits) {
    struct Case {
        std::string_view text;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"600", 600},
        {"32767", 32767},
        {"32768", -32768},
        {"65535", -1},
        {"65536", 0},
        {"70000", 4464},
        {"-1", -1},
        {"-32769", 32767},
        {"12abc", 12},
        {"\xA3\xB6\xA3\xB0\xA3\xB0", 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToShort(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

TEST(TextTest, ToTextGivesPlainSignedDecimal) {
    EXPECT_EQ(ToText(std::int32_t{0}), "0");
    EXPECT_EQ(ToText(std::int32_t{-1}), "-1");
    EXPECT_EQ(ToText(std::int32_t{1000000}), "1000000");
    EXPECT_EQ(ToText(std::numeric_limits<std::int32_t>::max()), "2147483647");
    EXPECT_EQ(ToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(ToText(std::int16_t{-10}), "-10");
    EXPECT_EQ(ToText(std::numeric_limits<std::int16_t>::max()), "32767");
    EXPECT_EQ(ToText(std::numeric_limits<std::int16_t>::min()), "-32768");
}

TEST(TextTest, FindTextMatchesOnCharacterBoundaries) {
    struct Case {
        std::string_view text;
        std::string_view sought;
        std::int32_t start;
        bool ignoreCase;
        std::int32_t expected;
    };
    constexpr std::int32_t kMaxStart = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"abcabc", "abc", 1, false, 1},
        {"abcabc", "abc", 2, false, 4},
        {"abcabc", "abc", 4, false, 4},
        {"abcabc", "abc", 5, false, -1},
        {"abcabc", "c", 6, false, 6},
        {"abcabc", "ABC", 1, false, -1},
        {"abcabc", "ABC", 1, true, 1},
        {"aBcAbC", "abc", 2, true, 4},
        {"0123456789ABCDEF", "e", 1, true, 15},
        {"0123456789ABCDEF", "G", 1, true, -1},
        {"[", "{", 1, true, -1}, // only letters fold, not every pair 0x20 apart
        {"@", "`", 1, true, -1},
        {"the Swd5 game", "Swd5", 1, false, 5},
        {"the swd5 game", "Swd5", 1, false, -1},
        {"\xB0Swd5", "Swd5", 1, false, -1}, // 0xB0 and S are one character
        {"\xB0SSwd5", "Swd5", 1, false, 3}, // ... so the next S begins the match
        {"\xB0\xA1Swd5", "Swd5", 1, false, 3},
        {"\xB0\xA1\xB0\xA1", "\xA1\xB0", 1, false, -1},
        {"\xB0\xA1\xB0\xA1", "\xB0\xA1", 2, false, 3},
        {"\xB0ss", "s", 2, false, 3},          // a start inside a character
        {"\xB0\x61", "\xB0\x41", 1, true, -1}, // second bytes never fold
        {"ab\xB0", "\xB0", 1, false, 3},
        // Edges: nothing to find, or nowhere to look.
        {"abc", "", 1, false, -1},
        {"", "", 1, false, -1},
        {"", "a", 1, false, -1},
        {"ab", "abc", 1, false, -1},
        {"abc", "a", 0, false, 1},
        {"abc", "a", -5, false, 1},
        {"abc", "a", 4, false, -1},
        {"abc", "c", kMaxStart, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(c.text, c.sought, c.start, c.ignoreCase), c.expected)
            << "\"" << c.sought << "\" in \"" << c.text << "\" from " << c.start
            << (c.ignoreCase ? " ignoring case" : "");
    }
}

TEST(TextTest, FindTextDefaultsToFirstByteAndExactCase) {
    EXPECT_EQ(FindText("xSwd5", "Swd5"), 2);
    EXPECT_EQ(FindText("xSWD5", "Swd5"), -1);
}

TEST(TextTest, RaiseToPowerAndBlankText) {
    EXPECT_EQ(RaiseToPower(16.0, 0.0), 1.0);
    EXPECT_EQ(RaiseToPower(16.0, 7.0), 268435456.0);
    EXPECT_EQ(RaiseToPower(16.0, 12.0), 281474976710656.0);
    EXPECT_EQ(RaiseToPower(2.0, -1.0), 0.5);

    EXPECT_EQ(GetBlankText(3), "   ");
    EXPECT_EQ(GetBlankText(256), std::string(256, ' '));
    EXPECT_EQ(GetBlankText(0), "");
    EXPECT_EQ(GetBlankText(-3), "");
}

} // namespace
