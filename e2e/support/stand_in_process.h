#pragma once
// The stand-in game as a test starts it, and its memory as a test reads and
// writes it from outside.
#include "e2e/support/harness.h"
#include "testing/game_layout.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace e2e {

struct StandIn {
    ChildProcess process;
    HWND window;
};

// Starts the stand-in and waits for its window, and, unless --hidden was
// asked for, until the window is shown: the stand-in creates it first and
// shows it after, and the finder looks at visible windows only.
StandIn StartStandIn(const std::vector<std::string>& arguments = {});

// Puts bytes into the stand-in's memory; throws when it cannot.
void Poke(const StandIn& game, game_layout::Address address, std::span<const std::uint8_t> bytes);
// Reads them back; empty when the read fails.
game_layout::Bytes Peek(const StandIn& game, game_layout::Address address, std::size_t size);
// Writes a whole record as the stand-in lays one out.
void PokeRecord(const StandIn& game, int slot, const game_layout::MemberValues& values);

} // namespace e2e
