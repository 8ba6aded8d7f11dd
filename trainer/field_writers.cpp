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
    WriteMemberField(field::Level, Control("编辑框1"), Width::FourBytes);
}
// A 4-byte field of which only the low half is written.
void WriteHitPoints() {
    WriteMemberField(field::HitPoints, Control("编辑框2"), Width::TwoBytes);
}
void WriteStaminaOrSpirit() {
    const MemberAddressTexts& target =
        IsSpiritMember(state.SelectedCharacter) ? field::Spirit : field::Stamina;
    WriteMemberField(target, Control("编辑框4"), Width::TwoBytes);
}
void WriteAttack() {
    WriteMemberField(field::Attack, Control("编辑框3"), Width::TwoBytes);
}
void WriteHitRate() {
    WriteMemberField(field::HitRate, Control("编辑框6"), Width::TwoBytes);
}
void WriteDefense() {
    WriteMemberField(field::Defense, Control("编辑框8"), Width::TwoBytes);
}
void WriteEvasion() {
    WriteMemberField(field::Evasion, Control("编辑框5"), Width::TwoBytes);
}
void WriteSpeed() {
    WriteMemberField(field::Speed, Control("编辑框7"), Width::TwoBytes);
}
void WriteCriticalRate() {
    WriteMemberField(field::CriticalRate, Control("编辑框10"), Width::TwoBytes);
}
void WriteInitialMorale() {
    WriteMemberField(field::InitialMorale, Control("编辑框9"), Width::TwoBytes);
}
void WriteTeamMorale() {
    WriteMemberField(field::TeamMorale, Control("编辑框13"), Width::TwoBytes);
}
// A 4-byte field of which only the low half is written.
void WriteNextLevelExp() {
    WriteMemberField(field::NextLevelExp, Control("编辑框14"), Width::TwoBytes);
}
void WriteTurnExp() {
    WriteTypedValue(TurnExp, Control("编辑框11"), Width::FourBytes);
}
void WriteMoney() {
    WriteTypedValue(Money, Control("编辑框15"), Width::FourBytes);
}

} // namespace trainer
