/*
 * Checks and rewrites the two patch sites in the game's memory. PatchSitesHoldGameCode only reads;
 * the two writers do not check for themselves, so the caller has to ask first.
 */
#include "trainer/encounter_code.h"

#include "process/game_memory.h"

namespace trainer {
namespace {

// The low three bytes of a 4-byte read; a failed read gives FF FF FF, which
// matches neither form.
CodeBytes ReadCodeBytes(process::ProcessId processId, std::string_view addressText) {
    // Unsigned keeps the shifts free of sign bits. Little-endian order puts the first byte lowest:
    // 89 46 50 in memory comes back as {89, 46, 50}.
    const auto value = static_cast<std::uint32_t>(
        process::ReadGameInt(processId, process::ParseHexText(addressText)));
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16)};
}

} // namespace

bool PatchSitesHoldGameCode(process::ProcessId processId) {
    for (const PatchSite& site : EncounterPatchSites) {
        const CodeBytes held = ReadCodeBytes(processId, site.addressText);
        // Sites are judged one by one, so one patched and one unpatched site still pass.
        if (held != site.unpatched && held != kPatchedBytes) {
            return false;
        }
    }
    return true;
}

void WritePatchedCode(process::ProcessId processId) {
    for (const PatchSite& site : EncounterPatchSites) {
        process::WriteGameBytes(processId, process::ParseHexText(site.addressText), kPatchedBytes);
    }
}

void WriteUnpatchedCode(process::ProcessId processId) {
    for (const PatchSite& site : EncounterPatchSites) {
        process::WriteGameBytes(processId, process::ParseHexText(site.addressText), site.unpatched);
    }
}

} // namespace trainer
