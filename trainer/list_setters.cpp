/*
 * Turns a choice in one of three lists into bytes in the loaded member's record. The handlers
 * share one template and differ in list, address table and code table. The target comes from
 * state.SelectedCharacter, so a member has to be loaded first.
 */
#include "platform/window.h"
#include "process/game_memory.h"
#include "trainer/game_state.h"
#include "trainer/handlers.h"
#include "trainer/main_window.h"
#include "trainer/memory_map.h"

namespace trainer {
namespace {

// Item 0 is the placeholder and forgets the loaded member; value item v
// writes its fixed bytes into the loaded member's field.
template <std::size_t Count, std::size_t Length>
void SetFieldFromList(platform::ControlId list, const MemberAddressTexts& field,
                      const std::array<std::array<std::uint8_t, Length>, Count>& codes) {
    const std::int32_t item = platform::GetCurrentSelection(list);
    if (item == 0) {
        state.SelectedCharacter = 0;
        return;
    }
    // Keeps item - 1 inside the table: item 1 takes codes[0] and item Count the last entry, while
    // a negative item or one past the end writes nothing.
    const bool valueItem = item >= 1 && item <= static_cast<std::int32_t>(Count);
    if (valueItem && IsMemberLoaded()) {
        process::WriteGameBytes(state.GamePid,
                                process::ParseHexText(field[state.SelectedCharacter]),
                                codes[static_cast<std::size_t>(item - 1)]);
    }
}

} // namespace

void SetPersonality() {
    SetFieldFromList(kPersonalityList, member_address::Personality, kPersonalityCodes);
}
void SetYinYang() {
    SetFieldFromList(kYinYangList, member_address::YinYang, kYinYangCodes);
}
void SetSpecialSkill() {
    SetFieldFromList(kSpecialSkillList, member_address::SpecialSkillFlag, kSpecialSkillCodes);
}

} // namespace trainer
