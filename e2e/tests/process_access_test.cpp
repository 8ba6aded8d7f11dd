// The game process access functions over the real kernel32 and user32, against
// the stand-in game.
#include "e2e/support/harness.h"
#include "e2e/support/stand_in_process.h"
#include "process/game_memory.h"
#include "process/window_finder.h"
#include "testing/game_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace game_layout;

using e2e::StandIn;
using e2e::StartStandIn;

// The functions under test take and return process::ProcessId, with -1 for "no process", so the
// Windows process id is converted once here and the tests compare like with like.
process::ProcessId Pid(const StandIn& game) {
    return static_cast<process::ProcessId>(game.process.id());
}

// An HWND is a pointer, which static_cast cannot turn into an integer, hence the step through
// intptr_t. The result can be compared with the -1 that the finder returns when it finds nothing.
process::WindowHandle Handle(HWND window) {
    return static_cast<process::WindowHandle>(reinterpret_cast<std::intptr_t>(window));
}

// Byte 0 of space stands for kGameSpaceBegin, so an address becomes an index by subtracting that.
// The copy goes through memcpy because the bytes need not be aligned for Value. Nothing checks the
// range: the whole value must lie inside space.
template <typename Value> Value ValueAt(const Bytes& space, Address address) {
    Value value;
    std::memcpy(&value, space.data() + (address - kGameSpaceBegin), sizeof value);
    return value;
}

// Uses the same index rule as ValueAt, and likewise expects address + size to stay within space.
Bytes BytesAt(const Bytes& space, Address address, std::size_t size) {
    const auto first = space.begin() + (address - kGameSpaceBegin);
    return Bytes(first, first + size);
}

// --- The stand-in itself: what the other tests stand on.

TEST(StandInGame, HoldsTheGameMemoryMapAtTheGameAddresses) {
    const StandIn game = StartStandIn();
    // The whole range is read once and every check below works on that copy. The assertion has to
    // stop the test on a failed read, because *space would otherwise be used while empty.
    const auto space =
        e2e::ReadMemory(game.process.handle(), kGameSpaceBegin, kGameSpaceEnd - kGameSpaceBegin);
    ASSERT_TRUE(space) << "the game's addresses are not readable in the stand-in";

    EXPECT_EQ(BytesAt(*space, kFirstPatchSite, 3), CodeBytes(kFirstUnpatched));
    EXPECT_EQ(BytesAt(*space, kSecondPatchSite, 3), CodeBytes(kSecondUnpatched));
    // The counter is reached in two hops: the root pointer holds the address of a cell, the cell
    // holds the address of the object, and the counter lies at a fixed offset in that object.
    const auto rootCell = ValueAt<Address>(*space, kEncounterRootPointer);
    const auto object = ValueAt<Address>(*space, rootCell);
    EXPECT_EQ(ValueAt<std::int32_t>(*space, object + kEncounterCounterOffset),
              kInitialEncounterCounter);
    EXPECT_EQ(ValueAt<std::int32_t>(*space, kMoney), kInitialMoney);
    EXPECT_EQ(ValueAt<std::int32_t>(*space, kTurnExp), kInitialTurnExp);
    // The field widths matter: level, maximum hit points and next-level experience are 32-bit, the
    // others 16-bit. Reading a 16-bit field as 32 bits would mix in the two bytes after it.
    for (int slot = 0; slot < kRecordCount; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const MemberValues expected = StandInMember(slot);
        const Address base = RecordBase(slot);
        EXPECT_EQ(ValueAt<std::int32_t>(*space, base + field::kLevel), expected.level);
        EXPECT_EQ(ValueAt<std::int32_t>(*space, base + field::kMaxHitPoints),
                  expected.maxHitPoints);
        EXPECT_EQ(ValueAt<std::int16_t>(*space, base + field::kSpirit), expected.spirit);
        EXPECT_EQ(ValueAt<std::int16_t>(*space, base + field::kMaxStamina), expected.maxStamina);
        EXPECT_EQ(ValueAt<std::int16_t>(*space, base + field::kYinYang), expected.yinYang);
        EXPECT_EQ(ValueAt<std::int16_t>(*space, base + field::kTeamMorale), expected.teamMorale);
        EXPECT_EQ(ValueAt<std::int32_t>(*space, base + field::kNextLevelExp),
                  expected.nextLevelExp);
    }
}

TEST(StandInGame, StartsPatchedWhenAsked) {
    const StandIn game = StartStandIn({"--patched"});
    const Bytes patched = CodeBytes(kPatched);
    // ReadMemory gives an optional, and an empty one never equals a Bytes value, so a failed read
    // fails the check as wrong bytes do.
    EXPECT_EQ(e2e::ReadMemory(game.process.handle(), kFirstPatchSite, 3), patched);
    EXPECT_EQ(e2e::ReadMemory(game.process.handle(), kSecondPatchSite, 3), patched);
}

TEST(StandInGame, UnmappedStandInShowsTheWindowWithNothingAtTheGameAddresses) {
    const StandIn game = StartStandIn({"--unmapped"});
    EXPECT_TRUE(IsWindowVisible(game.window));
    EXPECT_EQ(e2e::WindowTitle(game.window), stand_in::kDefaultTitle);
    // The samples include both edges of the range. kGameSpaceEnd is exclusive, so the last address
    // that must be unreadable is kGameSpaceEnd - 1, while kGameSpaceEnd itself must still be
    // readable.
    for (const Address address : {kGameSpaceBegin, kEncounterRootPointer, kFirstPatchSite, kMoney,
                                  RecordBase(0), kTurnExp, kGameSpaceEnd - 1}) {
        EXPECT_FALSE(e2e::ReadMemory(game.process.handle(), address, 1))
            << "something at " << std::hex << address;
    }
    // Only the game's addresses are gone.
    EXPECT_TRUE(e2e::ReadMemory(game.process.handle(), kGameSpaceBegin - 1, 1));
    EXPECT_TRUE(e2e::ReadMemory(game.process.handle(), kGameSpaceEnd, 1));
}

TEST(StandInGame, EndsWhenItsWindowIsClosedOrItsTimeIsUp) {
    const StandIn closed = StartStandIn();
    e2e::RequestClose(closed.window);
    EXPECT_EQ(closed.process.WaitForExit(), 0u);

    // No close request is sent to this one, so its end has to come from the 200 ms limit. Either
    // way of ending must give exit code 0.
    const StandIn timed = StartStandIn({"--exit-after-ms", "200"});
    EXPECT_EQ(timed.process.WaitForExit(), 0u);
}

// --- The window finder.

class WindowFinderTest : public testing::Test {
  protected:
    // Every test in this fixture searches between these two calls. GoogleTest runs TearDown even
    // after a failed ASSERT in the test body, so the list is freed then too.
    void SetUp() override { process::CreateWindowList(); }
    void TearDown() override { process::FreeWindowList(); }
};

TEST_F(WindowFinderTest, FindsTheVisibleGameWindowAndItsProcess) {
    const StandIn game = StartStandIn();
    // The arguments are the exe name, the window class and the title text, in that order.
    const process::WindowHandle found = process::FindTargetWindow("", "", "Swd5");
    EXPECT_EQ(found, Handle(game.window));
    EXPECT_EQ(process::GetWindowProcessId(found), Pid(game));
}

TEST_F(WindowFinderTest, FindsTheGameBehindOtherWindows) {
    const StandIn game = StartStandIn();
    // Shown later, so EnumWindows reports them before the game.
    const StandIn other = StartStandIn({"--title", "Other program"});
    // Started without a title of its own, just like the game, so being hidden is what must keep
    // the finder from taking it.
    const StandIn hidden = StartStandIn({"--hidden"});
    EXPECT_EQ(process::FindTargetWindow("", "", "Swd5"), Handle(game.window));
}

TEST_F(WindowFinderTest, TitleInTheGameCodePageIsSearched) {
    const StandIn game = StartStandIn({"--title", "轩辕剑五Swd5"});
    // If the title did not reach the window intact, the searches below would say nothing about the
    // finder, so the test stops here.
    ASSERT_EQ(e2e::WindowTitle(game.window), "轩辕剑五Swd5");
    EXPECT_EQ(process::FindTargetWindow("", "", "Swd5"), Handle(game.window));
    // These characters stand in the middle of the title, so the search must match anywhere in it,
    // not just at its start or end.
    EXPECT_EQ(process::FindTargetWindow("", "", "剑五"), Handle(game.window));
}

TEST_F(WindowFinderTest, HiddenOrOtherwiseTitledWindowsAreNotTheGame) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"hidden window", {"--hidden"}},
        {"title in lower case", {"--title", "swd5 stand-in"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StandIn game = StartStandIn(c.arguments);
        // -1 means that no window was found. This expects that no other visible window on the
        // desktop has Swd5 in its title while the test runs.
        EXPECT_EQ(process::FindTargetWindow("", "", "Swd5"), -1);
    }
}

TEST_F(WindowFinderTest, ClassOnlySearchFindsEvenAHiddenWindow) {
    const StandIn game = StartStandIn({"--hidden"});
    // The same kind of hidden window is turned down when searched by title, so visibility counts
    // for the title search but not for this one.
    EXPECT_EQ(process::FindTargetWindow("", stand_in::kWindowClass, ""), Handle(game.window));
    EXPECT_EQ(process::FindTargetWindow("", "NoSuchWindowClass", ""), -1);
}

TEST_F(WindowFinderTest, ClassFilterComparesExactly) {
    const StandIn game = StartStandIn();
    EXPECT_EQ(process::FindTargetWindow("", stand_in::kWindowClass, "Swd5"), Handle(game.window));
    // The title still matches here, so the class name alone must rule the window out.
    EXPECT_EQ(process::FindTargetWindow("", "SWD5STANDINWINDOW", "Swd5"), -1);
}

TEST_F(WindowFinderTest, FindsTheProcessByItsExactExeName) {
    const StandIn game = StartStandIn();
    EXPECT_EQ(process::FindProcessIdByExeName(stand_in::kExeName), Pid(game));
    // The variants differ in case, lack the extension or end in a space; none of them may count as
    // the same name.
    for (const char* other : {"swd5game.exe", "SWD5GAME.EXE", "Swd5Game", "Swd5Game.exe "}) {
        EXPECT_EQ(process::FindProcessIdByExeName(other), -1) << other;
    }
    EXPECT_EQ(process::FindTargetWindow(stand_in::kExeName, "", "Swd5"), Handle(game.window));
    // A matching title does not make up for a wrong exe name: the window is refused.
    EXPECT_EQ(process::FindTargetWindow("swd5game.exe", "", "Swd5"), -1);
}

// A failed search returns -1, so its result can go straight into GetWindowProcessId, and the -1
// that comes out makes the reads and writes fail in turn, as FailedGameAccess checks.
TEST_F(WindowFinderTest, NoWindowGivesNoProcess) {
    EXPECT_EQ(process::GetWindowProcessId(-1), -1);
}

// --- Reads and writes in the game's memory.

// A stand-in game and a stretch of its memory that nothing else uses.
class GameMemoryTest : public testing::Test {
  protected:
    static constexpr Address kScratch = 0x600000;

    // GoogleTest builds a new fixture object for each test, so each one gets its own game process
    // and sees no bytes poked by another.
    StandIn game_ = StartStandIn();
};

TEST_F(GameMemoryTest, ReadersGiveTheStoredLittleEndianValues) {
    struct Case {
        Bytes stored;
        std::int32_t asInt;
        std::int16_t asShort;
    };
    // Each row is read both ways from the same address. F6 FF 00 00 is 0x0000FFF6 = 65526 as an
    // int, but its first two bytes alone are 0xFFF6 = -10 as a short. Likewise 40 42 0F 00 is
    // 0x000F4240 = 1000000, and 0x4240 = 16960 as a short.
    const Case cases[] = {
        {{0xF6, 0xFF, 0x00, 0x00}, 0xFFF6, -10},
        {{0x00, 0x80, 0xFF, 0xFF}, -32768, -32768},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, -1},
        {{0x40, 0x42, 0x0F, 0x00}, 1000000, 0x4240},
    };
    for (const Case& c : cases) {
        Poke(game_, kScratch, c.stored);
        EXPECT_EQ(process::ReadGameInt(Pid(game_), kScratch), c.asInt);
        EXPECT_EQ(process::ReadGameShort(Pid(game_), kScratch), c.asShort);
    }
}

TEST_F(GameMemoryTest, ReadersFollowTheGameMemoryMap) {
    EXPECT_EQ(process::ReadGameInt(Pid(game_), kMoney), kInitialMoney);
    EXPECT_EQ(process::ReadGameInt(Pid(game_), kTurnExp), kInitialTurnExp);
    // ReadGameInt returns a signed value, so each pointer read is cast to Address before it is
    // followed.
    const auto rootCell = process::ReadGameInt(Pid(game_), kEncounterRootPointer);
    const auto object = process::ReadGameInt(Pid(game_), static_cast<Address>(rootCell));
    EXPECT_EQ(
        process::ReadGameInt(Pid(game_), static_cast<Address>(object) + kEncounterCounterOffset),
        kInitialEncounterCounter);
    const int lastSlot = kRecordCount - 1;
    EXPECT_EQ(process::ReadGameShort(Pid(game_), RecordBase(lastSlot) + field::kYinYang),
              StandInMember(lastSlot).yinYang);
}

TEST_F(GameMemoryTest, WritersWriteExactlyTheValueBytes) {
    // Writes start two bytes into this eight-byte filler. Even a four-byte int covers just bytes 2
    // to 5, which leaves filler on both sides to show a write that is too wide or misplaced.
    const Bytes filler(8, 0xAA);
    const Address at = kScratch + 2;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*write)(process::ProcessId pid, Address address);
        Bytes written;
    };
    const Case cases[] = {
        {"short 600",
         [](auto pid, auto a) { return process::WriteGameShort(pid, a, 600); },
         {0x58, 0x02}},
        {"short -10",
         [](auto pid, auto a) { return process::WriteGameShort(pid, a, -10); },
         {0xF6, 0xFF}},
        {"int 1000",
         [](auto pid, auto a) { return process::WriteGameInt(pid, a, 1000); },
         {0xE8, 0x03, 0x00, 0x00}},
        {"int -1",
         [](auto pid, auto a) { return process::WriteGameInt(pid, a, -1); },
         {0xFF, 0xFF, 0xFF, 0xFF}},
        {"bytes 89 46 50",
         [](auto pid, auto a) {
             const std::uint8_t bytes[] = {0x89, 0x46, 0x50};
             return process::WriteGameBytes(pid, a, bytes);
         },
         {0x89, 0x46, 0x50}},
        {"one byte 09",
         [](auto pid, auto a) {
             const std::uint8_t bytes[] = {0x09};
             return process::WriteGameBytes(pid, a, bytes);
         },
         {0x09}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled for each case, or bytes left by a longer write before it would spoil the
        // comparison.
        Poke(game_, kScratch, filler);
        EXPECT_TRUE(c.write(Pid(game_), at));
        Bytes expected = filler;
        // The 2 must match the offset in at. For the short 600, which is 0x0258, the expected
        // bytes are AA AA 58 02 AA AA AA AA.
        std::copy(c.written.begin(), c.written.end(), expected.begin() + 2);
        EXPECT_EQ(Peek(game_, kScratch, filler.size()), expected);
    }
}

TEST_F(GameMemoryTest, WritesReachTheGameMemoryMap) {
    EXPECT_TRUE(process::WriteGameBytes(Pid(game_), kFirstPatchSite, kPatched));
    EXPECT_EQ(Peek(game_, kFirstPatchSite, 3), CodeBytes(kPatched));
    EXPECT_TRUE(process::WriteGameInt(Pid(game_), kMoney, 999999));
    EXPECT_EQ(process::ReadGameInt(Pid(game_), kMoney), 999999);
}

// --- Accesses that cannot succeed.

TEST(FailedGameAccess, NoProcessGivesFailureValues) {
    const std::uint8_t bytes[] = {0x90, 0x90, 0x90};
    // -1 is what the finder returns for no process, and 0 is an id that Windows does not let a
    // program open.
    for (const process::ProcessId pid : {-1, 0}) {
        SCOPED_TRACE("process id " + std::to_string(pid));
        EXPECT_EQ(process::ReadGameInt(pid, kMoney), -1);
        // The third argument is the value returned on failure, -1 when left out. A stored -1 looks
        // the same as a failed read unless the caller passes another value.
        EXPECT_EQ(process::ReadGameInt(pid, kMoney, 7), 7);
        EXPECT_EQ(process::ReadGameShort(pid, kMoney), -1);
        EXPECT_EQ(process::ReadGameShort(pid, kMoney, std::int16_t{7}), 7);
        EXPECT_FALSE(process::WriteGameInt(pid, kMoney, 1));
        EXPECT_FALSE(process::WriteGameShort(pid, kMoney, 1));
        EXPECT_FALSE(process::WriteGameBytes(pid, kFirstPatchSite, bytes));
    }
}

TEST(FailedGameAccess, UnmappedAddressesGiveFailureValues) {
    // The process exists and can be found here, unlike in the test above, so the failures must
    // come from the addresses.
    const StandIn game = StartStandIn({"--unmapped"});
    const std::uint8_t bytes[] = {0x90, 0x90, 0x90};
    EXPECT_EQ(process::ReadGameInt(Pid(game), kMoney), -1);
    EXPECT_EQ(process::ReadGameShort(Pid(game), RecordBase(0) + field::kAttack), -1);
    EXPECT_FALSE(process::WriteGameInt(Pid(game), kMoney, 1));
    EXPECT_FALSE(process::WriteGameShort(Pid(game), kEncounterCounter, 600));
    EXPECT_FALSE(process::WriteGameBytes(Pid(game), kFirstPatchSite, bytes));
}

} // namespace
