#include "e2e/support/stand_in_process.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace e2e {

StandIn StartStandIn(const std::vector<std::string>& arguments) {
    using game_layout::stand_in::kExeName;
    using game_layout::stand_in::kWindowClass;
    ChildProcess process(PathBesideTest(kExeName), arguments);
    const HWND window = WaitForProcessWindow(process.id(), kWindowClass);
    const bool hidden =
        std::find(arguments.begin(), arguments.end(), "--hidden") != arguments.end();
    if (!hidden && !WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) {
        throw std::runtime_error("the stand-in game's window was never shown");
    }
    return {std::move(process), window};
}

void Poke(const StandIn& game, game_layout::Address address, std::span<const std::uint8_t> bytes) {
    if (!WriteMemory(game.process.handle(), address, bytes)) {
        std::ostringstream message;
        // The address is printed in hex without a prefix: 4096 reads as 1000.
        message << "cannot write the stand-in at " << std::hex << address;
        throw std::runtime_error(message.str());
    }
}

game_layout::Bytes Peek(const StandIn& game, game_layout::Address address, std::size_t size) {
    return ReadMemory(game.process.handle(), address, size).value_or(game_layout::Bytes{});
}

void PokeRecord(const StandIn& game, int slot, const game_layout::MemberValues& v) {
    using game_layout::LittleEndian;
    namespace field = game_layout::field;
    // The field constants are offsets within a record, so the slot's base is added to each when it
    // is written.
    const game_layout::Address base = game_layout::RecordBase(slot);
    const std::pair<game_layout::Address, game_layout::Bytes> fields[] = {
        {field::kLevel, LittleEndian(v.level)},
        {field::kHitPoints, LittleEndian(v.hitPoints)},
        {field::kMaxHitPoints, LittleEndian(v.maxHitPoints)},
        {field::kSpirit, LittleEndian(v.spirit)},
        {field::kMaxSpirit, LittleEndian(v.maxSpirit)},
        {field::kStamina, LittleEndian(v.stamina)},
        {field::kMaxStamina, LittleEndian(v.maxStamina)},
        {field::kSpecialSkillFlag, LittleEndian(v.specialSkillFlag)},
        {field::kAttack, LittleEndian(v.attack)},
        {field::kDefense, LittleEndian(v.defense)},
        {field::kSpeed, LittleEndian(v.speed)},
        {field::kHitRate, LittleEndian(v.hitRate)},
        {field::kEvasion, LittleEndian(v.evasion)},
        {field::kCriticalRate, LittleEndian(v.criticalRate)},
        {field::kPersonality, LittleEndian(v.personality)},
        {field::kYinYang, LittleEndian(v.yinYang)},
        {field::kInitialMorale, LittleEndian(v.initialMorale)},
        {field::kTeamMorale, LittleEndian(v.teamMorale)},
        {field::kTotalExp, LittleEndian(v.totalExp)},
        {field::kNextLevelExp, LittleEndian(v.nextLevelExp)},
    };
    for (const auto& [offset, bytes] : fields) {
        Poke(game, base + offset, bytes);
    }
}

} // namespace e2e
