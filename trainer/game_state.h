#pragma once
// State carried from one handler to the next: the window's globals, all 0 when
// the program starts. One thread, so no locking.
#include "trainer/memory_map.h"

#include <cstdint>

namespace trainer {

struct HandlerState {
    // The game's process id from the last tick; -1 when not found, 0 before the first tick.
    std::int32_t GamePid = 0;
    // Item of the character list loaded last; 0 for none.
    std::int32_t SelectedCharacter = 0;
    // Personality and special-skill flag of the member loaded last, as signed 16-bit values.
    std::int32_t CharacterPersonality = 0;
    std::int32_t CharacterSkillFlag = 0;
    // The encounter pointer chain as the last tick with the game found read it.
    std::int32_t EncounterRootPtr = 0;
    std::int32_t EncounterObjectPtr = 0;
};

inline HandlerState state;

// Per-member writes go only to a loaded member.
inline bool IsMemberLoaded() {
    return IsMemberItem(state.SelectedCharacter);
}

} // namespace trainer
