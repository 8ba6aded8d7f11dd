#pragma once
// The trainer's window loaded in memory beside a fake desktop, with a stand-in
// game process whose memory holds the game's code at both patch sites.
#include "platform/memory/memory_window.h"
#include "process/game_memory.h"
#include "process/window_finder.h"
#include "tests/fake_desktop.h"
#include "trainer/game_state.h"
#include "trainer/main_window.h"
#include "trainer/program_start.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trainer_test {

using platform::ControlId;
using trainer::Control;

inline constexpr std::uint32_t kGamePid = 4242;
inline constexpr process::WindowHandle kGameWindow = 0x5D5;
inline constexpr process::Address kFirstSite = 0x405B1E;
inline constexpr process::Address kSecondSite = 0x406AFB;

using Bytes = std::vector<std::uint8_t>;

// A control by a name known only at run time (Control() takes constants).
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
