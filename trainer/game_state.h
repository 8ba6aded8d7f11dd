#pragma once
// State carried from one handler to the next. One thread, so no locking.
#include "trainer/memory_map.h"

#include <cstdint>

namespace trainer {

// The game's process id from the last tick; -1 when not found, 0 before the first tick.
extern std::int32_t GamePid;
// Item of the character list loaded last; 0 for none.
extern std::int32_t SelectedCharacter;
// Per-member writes go only to a loaded member, items 1 to 15.
inline bool IsMemberLoaded() {
    return SelectedCharacter >= 1 && SelectedCharacter <= 15;
}
// Personality and special-skill flag of the member loaded last, as signed 16-bit values.
extern std::int32_t CharacterPersonality;
extern std::int32_t CharacterSkillFlag;
// The encounter pointer chain as the last tick with the game found read it.
extern std::int32_t EncounterRootPtr;
extern std::int32_t EncounterObjectPtr;

} // namespace trainer
