/*
 * Checks the parsing of hex text and the reads and writes of another process's memory, against a
 * fake desktop that records the system calls. A typical memory test pokes known bytes, makes an
 * access, and then compares the result, the bytes left behind and the recorded calls. An access is
 * expected to open its own handle, make one transfer and close the handle, even when the open
 * failed. Readers report failure through a fallback value, -1 by default, and writers through
 * false. The fake's failure switches stay set until changed, so the tables set them anew for each
 * case.
 */
#include "process/game_memory.h"

#include "tests/fake_desktop.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fake::Call;
using process::ParseHexText;
using process::ReadGameInt;
using process::ReadGameShort;
using process::WriteGameBytes;
using process::WriteGameInt;
using process::WriteGameShort;

// The failure cases use the ids -1, 0 and 999 for a process that cannot be opened, so this id must
// differ from them.
constexpr std::uint32_t kGame = 4242;
constexpr process::Address kAddress = 0x6E9504;

// Gives written data the string form in which a recorded Call holds it. Building it from the
// iterator range keeps zero bytes: 1000 as E8 03 00 00 stays four characters long.
std::string Bytes(std::vector<std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// The expected values follow one rule: multiply by 16 and add the digit, taking -2 for a character
// that is no digit, with the result wrapped to 32 bits. "1G" is 16 - 2 = 14 and " 1" is -2 * 16 +
// 1 = -31. A character more than eight places from the end weighs a multiple of 2^32 and drops
// out, which is why the long run of G equals eight of them.
TEST(ParseHexTextTest, GivesTheValueOfTheDigits) {
    struct Case {
        std::string_view text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"006E9504", 0x6E9504},
        {"006e9774", 0x6E9774},
        {"006E9C6c", 0x6E9C6C},
        {"006E9C6C", 0x6E9C6C},
        {"50", 0x50},
        {"601", 0x601},
        {"1", 1},
        {"", 0},
        {"FFFFFFFF", -1},
        {"80000000", std::int32_t(0x80000000u)},
        {"1006E9504", 0x6E9504},     // nine digits: modulo 2^32
        {"ABCDE006E9504", 0x6E9504}, // thirteen, still exact
        {"G", -2},                   // not a digit: -2 in its place
        {"1G", 14},
        {" 1", -31},
        {"0G", -2},
        {"\xB0\xA1", -34}, // each byte on its own: -2 * 16 - 2
        // Longer texts keep their value modulo 2^32.
        {"0000000000000000000000006E9504", 0x6E9504},
        {"FFFFFFFFFFFFFFFFFFFF0000002A", 0x2A},
        {std::string_view("GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG"
                          "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG"
                          "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG"
                          "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG"
                          "GGGGGGGGGGGGGGGG"),
         std::int32_t(0xDDDDDDDEu)}, // 8 G digits: -2 * 0x11111111
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHexText(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

class GameMemoryTest : public fake::FakeDesktopTest {
  protected:
    GameMemoryTest() { desktop.AddProcess(kGame, "Swd5.exe"); }
};

// The same bytes are read at both widths, and the sign comes from the top bit of the width read:
// 00 80 00 00 is 32768 as an int but -32768 as a short.
TEST_F(GameMemoryTest, ReadsLittleEndianSignedValues) {
    struct Case {
        std::vector<std::uint8_t> stored;
        std::int32_t asInt;   // of the first four bytes
        std::int16_t asShort; // of the first two
    };
    const Case cases[] = {
        {{0x40, 0x42, 0x0F, 0x00}, 1000000, 0x4240},
        {{0xF6, 0xFF, 0xFF, 0xFF}, -10, -10},
        {{0x00, 0x80, 0x00, 0x00}, 0x8000, -32768},
        {{0xFF, 0x7F, 0x00, 0x80}, std::int32_t(0x80007FFFu), 32767},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, -1}, // the same as a failed read
    };
    for (const Case& c : cases) {
        desktop.Poke(kGame, kAddress, c.stored);
        EXPECT_EQ(ReadGameInt(kGame, kAddress), c.asInt)
            << "stored " << testing::PrintToString(c.stored);
        EXPECT_EQ(ReadGameShort(kGame, kAddress), c.asShort)
            << "stored " << testing::PrintToString(c.stored);
    }
}

TEST_F(GameMemoryTest, ReadOpensWithFullAccessReadsOnceAndCloses) {
    desktop.Poke(kGame, kAddress, {1, 2, 3, 4});
    ReadGameInt(kGame, kAddress);
    ReadGameShort(kGame, kAddress + 2);

    const auto& calls = desktop.Calls();
    // Two accesses of three calls each. This is an ASSERT because the lines below index the list
    // up to 5.
    ASSERT_EQ(calls.size(), 6u);
    // Handle values are up to the fake, so the expected calls take them from its own list, in the
    // order of opening.
    const auto first = static_cast<std::int64_t>(desktop.HandlesToClose()[0]);
    const auto second = static_cast<std::int64_t>(desktop.HandlesToClose()[1]);
    EXPECT_EQ(calls[0], (Call{"OpenProcess", {0x1F0FFF, 0, kGame}}));
    EXPECT_EQ(calls[1], (Call{"ReadProcessMemory", {first, kAddress, 4}}));
    EXPECT_EQ(calls[2], (Call{"CloseHandle", {first}}));
    EXPECT_EQ(calls[3], (Call{"OpenProcess", {0x1F0FFF, 0, kGame}}));
    EXPECT_EQ(calls[4], (Call{"ReadProcessMemory", {second, kAddress + 2, 2}}));
    EXPECT_EQ(calls[5], (Call{"CloseHandle", {second}}));
    EXPECT_NE(first, second); // no handle is kept from one access to the next
}

TEST_F(GameMemoryTest, FailedReadGivesMinusOneOrTheFallback) {
    desktop.Poke(kGame, kAddress, {0x12, 0x34, 0x56, 0x78});
    struct Case {
        const char* what;
        std::int32_t processId;
        process::Address address;
        bool failOpen;
        bool failRead;
    };
    const Case cases[] = {
        {"game not found", -1, kAddress, false, false},
        {"before the first tick", 0, kAddress, false, false},
        {"no such process", 999, kAddress, false, false},
        {"access refused", kGame, kAddress, true, false},
        {"read refused", kGame, kAddress, false, true},
        {"unmapped address", kGame, 0x100, false, false},
        {"partly mapped", kGame, kAddress + 2, false, false}, // only two of four bytes exist
    };
    for (const Case& c : cases) {
        desktop.failOpenProcess = c.failOpen;
        desktop.failReads = c.failRead;
        desktop.ClearCalls();
        EXPECT_EQ(ReadGameInt(c.processId, c.address), -1) << c.what;
        EXPECT_EQ(ReadGameInt(c.processId, c.address, 77), 77) << c.what;
        // At this address the last two poked bytes, 56 78, do exist, so a short read would succeed
        // there and give neither fallback.
        if (c.address != kAddress + 2) {
            EXPECT_EQ(ReadGameShort(c.processId, c.address), -1) << c.what;
            // -5, like 77 above, differs from the default -1, so the result shows that the
            // caller's fallback was used.
            EXPECT_EQ(ReadGameShort(c.processId, c.address, std::int16_t{-5}), -5) << c.what;
        }
        // Each access still made its one transfer and closed what it opened.
        EXPECT_EQ(desktop.CallsTo("OpenProcess").size(), desktop.CallsTo("CloseHandle").size())
            << c.what;
        EXPECT_EQ(desktop.CallsTo("OpenProcess").size(),
                  desktop.CallsTo("ReadProcessMemory").size())
            << c.what;
    }
}

// The open's null handle goes on to the transfer and the close as 0, with no early return. The id
// -1 reaches OpenProcess as 0xFFFFFFFF.
TEST_F(GameMemoryTest, FailedOpenStillTransfersAndClosesTheNullHandle) {
    ReadGameInt(-1, kAddress);
    EXPECT_EQ(desktop.Calls(), (std::vector<Call>{{"OpenProcess", {0x1F0FFF, 0, 0xFFFFFFFF}},
                                                  {"ReadProcessMemory", {0, kAddress, 4}},
                                                  {"CloseHandle", {0}}}));
    desktop.ClearCalls();
    EXPECT_FALSE(WriteGameShort(0, kAddress, 600));
    EXPECT_EQ(desktop.CallNames(),
              (std::vector<std::string>{"OpenProcess", "WriteProcessMemory", "CloseHandle"}));
}

TEST_F(GameMemoryTest, WritersMoveExactlyTheValuesBytes) {
    const std::array<std::uint8_t, 3> patch = {0x89, 0x46, 0x50};
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to this plain function pointer. All of them
        // take the patch, though just the last one uses it, to share one signature.
        bool (*write)(process::Address address, const std::array<std::uint8_t, 3>& patch);
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"short 600", [](auto a, auto&) { return WriteGameShort(kGame, a, 600); }, {0x58, 0x02}},
        {"short -1", [](auto a, auto&) { return WriteGameShort(kGame, a, -1); }, {0xFF, 0xFF}},
        {"int 1000",
         [](auto a, auto&) { return WriteGameInt(kGame, a, 1000); },
         {0xE8, 0x03, 0x00, 0x00}},
        {"int -2",
         [](auto a, auto&) { return WriteGameInt(kGame, a, -2); },
         {0xFE, 0xFF, 0xFF, 0xFF}},
        {"bytes 89 46 50",
         [](auto a, auto& p) { return WriteGameBytes(kGame, a, p); },
         {0x89, 0x46, 0x50}},
    };
    for (const Case& c : cases) {
        // The longest value has four bytes, so at least two CC bytes follow it and would show a
        // write that ran over. After short 600 the six bytes must be 58 02 CC CC CC CC.
        desktop.Poke(kGame, kAddress, std::vector<std::uint8_t>(6, 0xCC));
        desktop.ClearCalls();
        EXPECT_TRUE(c.write(kAddress, patch)) << c.what;

        std::vector<std::uint8_t> expected = c.expected;
        expected.resize(6, 0xCC); // nothing beyond the value is touched
        EXPECT_EQ(desktop.Peek(kGame, kAddress, 6), expected) << c.what;

        const auto handle = static_cast<std::int64_t>(desktop.HandlesToClose().back());
        const auto size = static_cast<std::int64_t>(c.expected.size());
        EXPECT_EQ(
            desktop.Calls(),
            (std::vector<Call>{{"OpenProcess", {0x1F0FFF, 0, kGame}},
                               {"WriteProcessMemory", {handle, kAddress, size}, Bytes(c.expected)},
                               {"CloseHandle", {handle}}}))
            << c.what;
    }
}

TEST_F(GameMemoryTest, FailedWriteGivesFalseAndStillCloses) {
    // The values tried below, 1000, 600 and 0x90, are not zero, so a write that got through would
    // show in the final check.
    desktop.Poke(kGame, kAddress, {0, 0, 0, 0});
    const std::array<std::uint8_t, 1> nop = {0x90};
    struct Case {
        const char* what;
        std::int32_t processId;
        bool failOpen;
        bool failWrite;
    };
    const Case cases[] = {
        {"game not found", -1, false, false},
        {"before the first tick", 0, false, false},
        {"access refused", kGame, true, false},
        {"write refused", kGame, false, true},
    };
    for (const Case& c : cases) {
        desktop.failOpenProcess = c.failOpen;
        desktop.failWrites = c.failWrite;
        desktop.ClearCalls();
        EXPECT_FALSE(WriteGameInt(c.processId, kAddress, 1000)) << c.what;
        EXPECT_FALSE(WriteGameShort(c.processId, kAddress, 600)) << c.what;
        EXPECT_FALSE(WriteGameBytes(c.processId, kAddress, nop)) << c.what;
        EXPECT_EQ(desktop.CallsTo("CloseHandle").size(), 3u) << c.what;
    }
    // The last case leaves failWrites on, so both switches are cleared before the memory is
    // compared.
    desktop.failOpenProcess = desktop.failWrites = false;
    EXPECT_EQ(desktop.Peek(kGame, kAddress, 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

} // namespace
