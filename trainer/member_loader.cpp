/*
 * Loads the member chosen in the character list from the game's memory into the window.
 * ShowCharacter checks that the game was found and sorts the item number, then LoadMember reads
 * field after field through small helpers that index an address table by member. The number it
 * leaves in state.SelectedCharacter decides where later per-member writes go.
 */
#include "platform/text.h"
#include "platform/window.h"
#include "process/game_memory.h"
#include "trainer/game_state.h"
#include "trainer/handlers.h"
#include "trainer/main_window.h"
#include "trainer/memory_map.h"

#include <string>

namespace trainer {
namespace {

constexpr std::string_view kGameNotRunningTitle = "游戏未运行!请运行游戏!!";

// Each read parses the field's address text for the member and opens the
// game on its own.
std::int32_t ReadInt(const MemberAddressTexts& field, std::int32_t member) {
    return process::ReadGameInt(state.GamePid, process::ParseHexText(field[member]));
}
std::int16_t ReadShort(const MemberAddressTexts& field, std::int32_t member) {
    return process::ReadGameShort(state.GamePid, process::ParseHexText(field[member]));
}

// "current/maximum", each read and turned into text in that order.
template <typename Read>
std::string ReadPair(Read read, const MemberAddressTexts& current,
                     const MemberAddressTexts& maximum, std::int32_t member) {
    // Separate statements fix the order of the two reads, which a single expression passing both
    // as arguments would not. Values 120 and 300 give "120/300".
    std::string text = platform::ToText(read(current, member));
    text += '/';
    text += platform::ToText(read(maximum, member));
    return text;
}

// Every value goes on screen as soon as it is read, so a load that fails
// halfway has replaced the fields before it.
void LoadMember(std::int32_t member) {
    namespace field = member_address;
    // Decided once, so the caption and the pair of fields read below agree.
    const bool spirit = IsSpiritMember(member);
    platform::SetCaption(kStaminaOrSpiritCaption, spirit ? "灵力" : "体力");
    platform::SetText(kLevelBox, platform::ToText(ReadInt(field::Level, member)));
    // The reader passed in sets the width: hit points are read as 4 bytes, spirit and stamina as
    // 2.
    platform::SetCaption(kHitPointsLabel,
                         ReadPair(ReadInt, field::HitPoints, field::MaxHitPoints, member));
    platform::SetCaption(kStaminaOrSpiritLabel,
                         spirit ? ReadPair(ReadShort, field::Spirit, field::MaxSpirit, member)
                                : ReadPair(ReadShort, field::Stamina, field::MaxStamina, member));
    // Kept in state and not put on screen here, as is the personality below. Widening keeps the
    // sign, so FF FF becomes -1.
    state.CharacterSkillFlag = ReadShort(field::SpecialSkillFlag, member);
    platform::SetText(kAttackBox, platform::ToText(ReadShort(field::Attack, member)));
    platform::SetText(kDefenseBox, platform::ToText(ReadShort(field::Defense, member)));
    platform::SetText(kSpeedBox, platform::ToText(ReadShort(field::Speed, member)));
    platform::SetText(kHitRateBox, platform::ToText(ReadShort(field::HitRate, member)));
    platform::SetText(kEvasionBox, platform::ToText(ReadShort(field::Evasion, member)));
    platform::SetText(kCriticalRateBox, platform::ToText(ReadShort(field::CriticalRate, member)));
    platform::SetCaption(kYinYangLabel, platform::ToText(ReadShort(field::YinYang, member)));
    state.CharacterPersonality = ReadShort(field::Personality, member);
    platform::SetText(kInitialMoraleBox, platform::ToText(ReadShort(field::InitialMorale, member)));
    platform::SetText(kTeamMoraleBox, platform::ToText(ReadShort(field::TeamMorale, member)));
    platform::SetCaption(kTotalExpLabel, platform::ToText(ReadInt(field::TotalExp, member)));
    platform::SetText(kNextLevelExpBox, platform::ToText(ReadInt(field::NextLevelExp, member)));
    // Set last, so a load cut short does not make the new member the target of writes.
    state.SelectedCharacter = member;
}

} // namespace

void ShowCharacter() {
    // Comes before the list is read, so with no game found the loaded member stays as it was.
    if (state.GamePid == -1) {
        platform::SetTitle(kGameNotRunningTitle);
        return;
    }
    const std::int32_t item = platform::GetCurrentSelection(kCharacterList);
    // The placeholder stops per-member writes but leaves the values on screen.
    if (item == 0) {
        state.SelectedCharacter = 0;
    } else if (IsMemberItem(item)) {
        LoadMember(item);
    }
}

} // namespace trainer
