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
#include "testing/game_layout.h"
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

// The game's layout, as the Wine tests know it too.
using game_layout::Bytes;
using game_layout::CodeBytes;
using game_layout::kFirstPatchSite;
using game_layout::kMoney;
using game_layout::kSecondPatchSite;
using game_layout::kTurnExp;
using game_layout::LittleEndian;
namespace field = game_layout::field;

// The code at the patch sites: the game's own, and the patch.
inline const Bytes kFirstCode = CodeBytes(game_layout::kFirstUnpatched);
inline const Bytes kSecondCode = CodeBytes(game_layout::kSecondUnpatched);
inline const Bytes kNops = CodeBytes(game_layout::kPatched);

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

// The address of the record that the list's item loads.
constexpr process::Address ItemRecord(std::int32_t item) {
    return game_layout::RecordBase(
        static_cast<int>(kListedMembers[static_cast<std::size_t>(item - 1)].slot));
}

// A fixture whose tests run once for each member of the list, each on a fresh
// window and desktop; instantiate it with ValuesIn(kListedMembers) and MemberTestName.
template <typename Fixture>
class EachMember : public Fixture, public ::testing::WithParamInterface<ListedMember> {};

// Names a test run for one member: "Item9".
inline std::string MemberTestName(const ::testing::TestParamInfo<ListedMember>& info) {
    return "Item" + std::to_string(info.param.item);
}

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
        desktop.Poke(kGamePid, kFirstPatchSite, {0x89, 0x46, 0x50, 0x8B});
        desktop.Poke(kGamePid, kSecondPatchSite, {0x89, 0x6E, 0x50, 0x5F});
    }
    void PokeInt(process::Address address, std::int32_t value) {
        desktop.Poke(kGamePid, address, LittleEndian(value));
    }
    void PokeShort(process::Address address, std::int16_t value) {
        desktop.Poke(kGamePid, address, LittleEndian(value));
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
