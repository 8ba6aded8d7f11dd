#pragma once
// The two three-byte stores of the game's code that the encounter switch takes
// out, and the check made before any write there.
#include "process/windows_api.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace trainer {

using CodeBytes = std::array<std::uint8_t, 3>;

struct PatchSite {
    std::string_view addressText;
    CodeBytes unpatched; // the game's own instruction
};

inline constexpr std::array<PatchSite, 2> EncounterPatchSites = {{
    {"00405b1e", {0x89, 0x46, 0x50}}, // mov [esi+50h], eax
    {"00406afb", {0x89, 0x6E, 0x50}}, // mov [esi+50h], ebp
}};

inline constexpr CodeBytes kPatchedBytes = {0x90, 0x90, 0x90}; // three NOPs

// The game is recognised by a window title alone, so before touching code we
// make sure each site holds the game's instruction or our NOPs; anything else
// is not the game, and is left alone.
bool PatchSitesHoldGameCode(process::ProcessId processId);

// Write the NOPs, or the game's own bytes, at both sites (first site first).
void WritePatchedCode(process::ProcessId processId);
void WriteUnpatchedCode(process::ProcessId processId);

} // namespace trainer
