/*
 * Finds the game's process by window title, shows the party's money and turn experience, and
 * carries out the chosen encounter setting. Each refresh stores the process id in the shared state
 * first, because the reads and code writes after it use that id. It then follows two pointers to
 * the object holding the encounter counter, and the encounter switch runs last. With no game
 * found, the refresh stops after changing the title and hiding both value labels.
 */
#include "platform/text.h"
#include "platform/window.h"
#include "process/game_memory.h"
#include "process/window_finder.h"
#include "trainer/encounter_code.h"
#include "trainer/game_state.h"
#include "trainer/handlers.h"
#include "trainer/main_window.h"
#include "trainer/memory_map.h"

namespace trainer {
namespace {

using process::Address;
using process::ParseHexText;
using process::ReadGameInt;

constexpr std::string_view kGameTitlePart = "Swd5";
constexpr std::string_view kGameMissingTitle = "游戏未运行!";
constexpr std::string_view kGameFoundTitle = "轩辕五之一剑凌云山海情";

// Recomputed from the last pointer read before each access, modulo 2^32.
Address EncounterCounterAddress() {
    return static_cast<Address>(state.EncounterObjectPtr) +
           static_cast<Address>(ParseHexText(kEncounterCounterOffset));
}

// Keeps the counter from running out: a value from 2 to 0x600 becomes 600.
// Two separate reads, as the game may change it between them.
void ApplyEncounterCounterRule() {
    // The bounds parse as hexadecimal but the written value is decimal text: 0x601 is 1537, so
    // 1536 is still replaced by 600 while 1537 is left alone.
    if (ReadGameInt(state.GamePid, EncounterCounterAddress()) >=
        ParseHexText(kEncounterCounterUpperBound)) {
        return;
    }
    if (ReadGameInt(state.GamePid, EncounterCounterAddress()) <=
        ParseHexText(kEncounterCounterLowerBound)) {
        return;
    }
    process::WriteGameShort(state.GamePid, EncounterCounterAddress(),
                            platform::ToShort(kEncounterCounterValue));
}

bool IsChecked(platform::ControlId radioBox) {
    return platform::GetCheckState(radioBox) == 1;
}

// Nothing is written when no button is checked or the patch sites fail their test. Only the second
// choice also adjusts the counter.
void ApplyEncounterSwitch() {
    if (IsChecked(kNoEncountersRadio)) {
        if (PatchSitesHoldGameCode(state.GamePid)) {
            WritePatchedCode(state.GamePid);
        }
    } else if (IsChecked(kEncountersRadio)) {
        if (PatchSitesHoldGameCode(state.GamePid)) {
            ApplyEncounterCounterRule();
            WriteUnpatchedCode(state.GamePid);
        }
    } else if (IsChecked(kNormalEncountersRadio)) {
        if (PatchSitesHoldGameCode(state.GamePid)) {
            WriteUnpatchedCode(state.GamePid);
        }
    }
}

} // namespace

void RefreshGameStatus() {
    state.GamePid = process::GetWindowProcessId(process::FindTargetWindow({}, {}, kGameTitlePart));
    // Returning here keeps the memory reads below from running with -1 as process id.
    if (state.GamePid == -1) {
        platform::SetTitle(kGameMissingTitle);
        platform::SetVisible(kMoneyLabel, false);
        platform::SetVisible(kTurnExpLabel, false);
        return;
    }
    platform::SetTitle(kGameFoundTitle);
    platform::SetVisible(kMoneyLabel, true);
    platform::SetVisible(kTurnExpLabel, true);
    platform::SetCaption(kMoneyLabel,
                         platform::ToText(ReadGameInt(state.GamePid, ParseHexText(Money))));
    platform::SetCaption(kTurnExpLabel,
                         platform::ToText(ReadGameInt(state.GamePid, ParseHexText(TurnExp))));

    // Both pointers are read anew on each refresh and must be stored before the switch runs, since
    // the counter's address is computed from the second.
    state.EncounterRootPtr = ReadGameInt(state.GamePid, ParseHexText(kEncounterRootAddress));
    state.EncounterObjectPtr =
        ReadGameInt(state.GamePid, static_cast<Address>(state.EncounterRootPtr));

    // The stored value indexes a ten-word table, so only 0 to 9 is accepted; otherwise the label
    // keeps its previous caption.
    if (state.CharacterPersonality >= 0 &&
        state.CharacterPersonality < static_cast<std::int32_t>(PersonalityWords.size())) {
        platform::SetCaption(kPersonalityLabel, PersonalityWords[state.CharacterPersonality]);
    }
    const bool hasSpecialSkill = state.CharacterSkillFlag == 1 || state.CharacterSkillFlag == 2;
    platform::SetCaption(kSpecialSkillLabel, hasSpecialSkill ? "有" : "无");

    ApplyEncounterSwitch();
}

} // namespace trainer
