/*
 * Defines six 32-bit integers at namespace level, all 0 when the program starts.
 */
#include "trainer/game_state.h"

namespace trainer {

std::int32_t GamePid = 0;
std::int32_t SelectedCharacter = 0;
std::int32_t CharacterPersonality = 0;
std::int32_t CharacterSkillFlag = 0;
std::int32_t EncounterRootPtr = 0;
std::int32_t EncounterObjectPtr = 0;

} // namespace trainer
