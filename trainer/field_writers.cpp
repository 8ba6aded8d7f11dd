#include "platform/text.h"
#include "platform/window.h"
#include "process/game_memory.h"
#include "trainer/game_state.h"
#include "trainer/handlers.h"
#include "trainer/main_window.h"
#include "trainer/memory_map.h"

namespace trainer {
namespace {

enum class Width { TwoBytes, FourBytes };

// Writes the edit box's number at an address: 2 bytes take the low 16 bits.
void WriteTypedValue(std::string_view addressText, platform::ControlId editBox, Width width) {
    const process::Address address = process::ParseHexText(addressText);
    const std::string text = platform::GetText(editBox);
    if (width == Width::TwoBytes) {
        process::WriteGameShort(state.GamePid, address, platform::ToShort(text));
    } else {
        process::WriteGameInt(state.GamePid, address, platform::ToInt(text));
    }
}

// Only the member loaded last is written; nothing while none is.
void WriteMemberField(const MemberAddressTexts& field, platform::ControlId editBox, Width width) {
    if (IsMemberLoaded()) {
        WriteTypedValue(field[state.SelectedCharacter], editBox, width);
    }
}

} // namespace

namespace field = member_address;

void WriteLevel() {
    WriteMemberField(field::Level, kLevelBox, Width::FourBytes);
}
// A 4-byte field of which only the low half is written.
void WriteHitPoints() {
    WriteMemberField(field::HitPoints, kHitPointsBox, Width::TwoBytes);
}
void WriteStaminaOrSpirit() {
    const MemberAddressTexts& target =
        IsSpiritMember(state.SelectedCharacter) ? field::Spirit : field::Stamina;
    WriteMemberField(target, kStaminaOrSpiritBox, Width::TwoBytes);
}
void WriteAttack() {
    WriteMemberField(field::Attack, kAttackBox, Width::TwoBytes);
}
void WriteHitRate() {
    WriteMemberField(field::HitRate, kHitRateBox, Width::TwoBytes);
}
void WriteDefense() {
    WriteMemberField(field::Defense, kDefenseBox, Width::TwoBytes);
}
void WriteEvasion() {
    WriteMemberField(field::Evasion, kEvasionBox, Width::TwoBytes);
}
void WriteSpeed() {
    WriteMemberField(field::Speed, kSpeedBox, Width::TwoBytes);
}
void WriteCriticalRate() {
    WriteMemberField(field::CriticalRate, kCriticalRateBox, Width::TwoBytes);
}
void WriteInitialMorale() {
    WriteMemberField(field::InitialMorale, kInitialMoraleBox, Width::TwoBytes);
}
void WriteTeamMorale() {
    WriteMemberField(field::TeamMorale, kTeamMoraleBox, Width::TwoBytes);
}
// A 4-byte field of which only the low half is written.
void WriteNextLevelExp() {
    WriteMemberField(field::NextLevelExp, kNextLevelExpBox, Width::TwoBytes);
}
void WriteTurnExp() {
    WriteTypedValue(TurnExp, kTurnExpBox, Width::FourBytes);
}
void WriteMoney() {
    WriteTypedValue(Money, kMoneyBox, Width::FourBytes);
}

} // namespace trainer
