#pragma once
// The trainer's window loaded in memory beside a fake desktop, with a stand-in
// game process whose memory holds the game's code at both patch sites.
//
// Tests written from one of the window's tables (the control table, the record
// fields and the buttons that write them, the load plan, the lists) name the
// controls by template name, as those tables do, and so hold the code's named
// controls (kMoneyLabel ...) to them; the other tests use the named controls.
#include "platform/memory/memory_window.h"
#include "process/game_memory.h"
#include "process/window_finder.h"
#include "tests/fake_desktop.h"
#include "trainer/game_state.h"
#include "trainer/main_window.h"
#include "trainer/program_start.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trainer_test {

using platform::ControlId;

inline constexpr std::uint32_t kGamePid = 4242;
inline constexpr process::WindowHandle kGameWindow = 0x5D5;
inline constexpr process::Address kFirstSite = 0x405B1E;
inline constexpr process::Address kSecondSite = 0x406AFB;

// The game's layout: 15 records of 0x138 bytes from 0x6E9500, and the two team values.
inline constexpr process::Address kRecordBase = 0x6E9500;
inline constexpr process::Address kRecordSize = 0x138;
inline constexpr process::Address kMoney = 0x6E8CEC;
inline constexpr process::Address kTurnExp = 0x6F0578;

// One member of the character list as the game's layout gives it: its item,
// its text in the list, the record slot it loads and the caption of its second
// value row, "体力" (stamina) or "灵力" (spirit).
struct ListedMember {
    std::int32_t item;
    std::string_view text;
    std::uint32_t slot;
    std::string_view secondRow;

    bool HasSpirit() const { return secondRow == "灵力"; }
};

// Typed from the game's tables, not taken from the code, so that a test can
// hold the code to them.
inline constexpr std::array<ListedMember, 15> kListedMembers = {{
    {1, "陆承轩", 0, "体力"},
    {2, "夏  柔", 2, "灵力"},
    {3, "  福  ", 4, "体力"},
    {4, "莫  耶", 1, "体力"},
    {5, "临  月", 5, "灵力"},
    {6, "寒  洛", 3, "体力"},
    {7, "子大暑", 6, "体力"},
    {8, "麦  星", 7, "体力"},
    {9, "卡洛洛", 12, "灵力"},
    {10, "骨  旋", 14, "体力"},
    {11, "符  验", 8, "体力"},
    {12, "海大胖", 10, "灵力"},
    {13, "阿迭多", 11, "灵力"},
    {14, "少  微", 13, "体力"},
    {15, "坎瑟儿", 9, "体力"},
}};

constexpr process::Address RecordBase(std::int32_t item) {
    return kRecordBase + kListedMembers[static_cast<std::size_t>(item - 1)].slot * kRecordSize;
}

// A fixture whose tests run once for each member of the list, each on a fresh
// window and desktop; instantiate it with ValuesIn(kListedMembers) and MemberTestName.
template <typename Fixture>
class EachMember : public Fixture, public ::testing::WithParamInterface<ListedMember> {};

// Names a test run for one member: "Item9".
inline std::string MemberTestName(const ::testing::TestParamInfo<ListedMember>& info) {
    return "Item" + std::to_string(info.param.item);
}

using Bytes = std::vector<std::uint8_t>;

// A control by its template name, known only at run time (Control() takes
// constants): the tests written from the window's tables name controls so.
inline ControlId ByName(std::string_view name) {
    const auto& rows = trainer::MainWindow.controls;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].name == name) {
            return {static_cast<std::uint16_t>(row)};
        }
    }
    ADD_FAILURE() << "no control " << name;
    return {0};
}

inline Bytes LittleEndian(std::int64_t value, std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
    return bytes;
}

class TrainerTest : public fake::FakeDesktopTest {
  protected:
    TrainerTest() {
        platform::memory::Reset();
        trainer::state = {};
        EXPECT_EQ(trainer::ProgramStart(), 0);
        desktop.ClearCalls();
    }
    ~TrainerTest() override { process::FreeWindowList(); }

    // A game with its code in place and nothing else laid out yet.
    void StartGame(std::string title = "Swd5 game") {
        desktop.AddProcess(kGamePid, "Swd5.exe");
        desktop.AddWindow({.handle = kGameWindow,
                           .title = std::move(title),
                           .className = "Swd5Class",
                           .visible = true,
                           .processId = kGamePid,
                           .threadId = 7});
        // Each store is followed by more of the game's code.
        desktop.Poke(kGamePid, kFirstSite, {0x89, 0x46, 0x50, 0x8B});
        desktop.Poke(kGamePid, kSecondSite, {0x89, 0x6E, 0x50, 0x5F});
    }
    void PokeInt(process::Address address, std::int32_t value) {
        desktop.Poke(kGamePid, address, LittleEndian(value, 4));
    }
    void PokeShort(process::Address address, std::int16_t value) {
        desktop.Poke(kGamePid, address, LittleEndian(value, 2));
    }
    Bytes Peek(process::Address address, std::size_t count) {
        return desktop.Peek(kGamePid, address, count);
    }
    // Addresses of the game's memory written since the calls were last cleared.
    std::vector<fake::Call> Writes() const { return desktop.CallsTo("WriteProcessMemory"); }

    static platform::memory::ControlState& State(ControlId control) {
        return platform::memory::ControlOf(control);
    }
    static std::string Shown(ControlId control) { return State(control).text; }
    static std::string Title() { return platform::memory::Window().title; }
};

} // namespace trainer_test
