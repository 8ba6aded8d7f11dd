#pragma once
// What the tests know of the game: its memory map as the stand-in game lays it
// out, what the stand-in puts there, and the byte conversions that go with it.
// One header for the native tests (tests/), the stand-in and the Wine tests
// (e2e/) and the benchmarks (bench/): plain C++, so it builds on both sides.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game_layout {

using Address = std::uint32_t;
using PatchBytes = std::array<std::uint8_t, 3>;
using Bytes = std::vector<std::uint8_t>;

// The count lowest bytes of value, lowest first, as the game stores its numbers.
inline Bytes LittleEndian(std::int64_t value, std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
    return bytes;
}

// The bytes of value at its own width: 2 for a 16-bit field, 4 for a 32-bit one.
template <std::integral Value> Bytes LittleEndian(Value value) {
    return LittleEndian(static_cast<std::int64_t>(value), sizeof value);
}

// The code at a patch site, as the bytes a read of the site gives.
inline Bytes CodeBytes(const PatchBytes& code) {
    return {code.begin(), code.end()};
}

// The stand-in's image holds every address from here up to (not including) the end.
inline constexpr Address kGameSpaceBegin = 0x400000;
inline constexpr Address kGameSpaceEnd = 0x700000;

// The two stores into the encounter counter, as the game's code holds them.
inline constexpr Address kFirstPatchSite = 0x405B1E;
inline constexpr Address kSecondPatchSite = 0x406AFB;
inline constexpr PatchBytes kFirstUnpatched{0x89, 0x46, 0x50};
inline constexpr PatchBytes kSecondUnpatched{0x89, 0x6E, 0x50};
inline constexpr PatchBytes kPatched{0x90, 0x90, 0x90};

// 0x402670 -> root cell -> object; the counter is at object + 0x50. The game
// keeps root cell and object on its heap; the stand-in keeps them here.
inline constexpr Address kEncounterRootPointer = 0x402670;
inline constexpr Address kEncounterRootCell = 0x5F0000;
inline constexpr Address kEncounterObject = 0x5F1000;
inline constexpr Address kEncounterCounterOffset = 0x50;
inline constexpr Address kEncounterCounter = kEncounterObject + kEncounterCounterOffset;
inline constexpr std::int32_t kInitialEncounterCounter = 1000;

inline constexpr Address kMoney = 0x6E8CEC;
inline constexpr Address kTurnExp = 0x6F0578;
inline constexpr std::int32_t kInitialMoney = 123456;
inline constexpr std::int32_t kInitialTurnExp = 2500;

inline constexpr Address kRecordsBase = 0x6E9500;
inline constexpr Address kRecordSize = 0x138;
inline constexpr int kRecordCount = 15;

constexpr Address RecordBase(int slot) {
    return kRecordsBase + slot * kRecordSize;
}

// Field offsets within a record.
namespace field {
inline constexpr Address kLevel = 0x00;        // 32-bit
inline constexpr Address kHitPoints = 0x04;    // 32-bit
inline constexpr Address kMaxHitPoints = 0x08; // 32-bit
inline constexpr Address kSpirit = 0x0C;       // the 16-bit fields follow
inline constexpr Address kMaxSpirit = 0x0E;
inline constexpr Address kStamina = 0x10;
inline constexpr Address kMaxStamina = 0x12;
inline constexpr Address kSpecialSkillFlag = 0x14;
inline constexpr Address kAttack = 0x18;
inline constexpr Address kDefense = 0x1A;
inline constexpr Address kSpeed = 0x1C;
inline constexpr Address kHitRate = 0x1E;
inline constexpr Address kEvasion = 0x20;
inline constexpr Address kCriticalRate = 0x22;
inline constexpr Address kPersonality = 0x24;
inline constexpr Address kYinYang = 0x26;
inline constexpr Address kInitialMorale = 0x28;
inline constexpr Address kTeamMorale = 0x2A;
inline constexpr Address kTotalExp = 0x54;     // 32-bit
inline constexpr Address kNextLevelExp = 0x58; // 32-bit
} // namespace field

// What the stand-in puts into the record of one slot. Every slot differs, so a
// test sees which record was read.
struct MemberValues {
    std::int32_t level;
    std::int32_t hitPoints;
    std::int32_t maxHitPoints;
    std::int16_t spirit;
    std::int16_t maxSpirit;
    std::int16_t stamina;
    std::int16_t maxStamina;
    std::int16_t specialSkillFlag; // 0 none, 1 or 2 has one
    std::int16_t attack;
    std::int16_t defense;
    std::int16_t speed;
    std::int16_t hitRate;
    std::int16_t evasion;
    std::int16_t criticalRate;
    std::int16_t personality; // 0..9
    std::int16_t yinYang;     // -10..10
    std::int16_t initialMorale;
    std::int16_t teamMorale;
    std::int32_t totalExp;
    std::int32_t nextLevelExp;
};

constexpr MemberValues StandInMember(int slot) {
    const auto s = static_cast<std::int16_t>(slot);
    const std::int32_t hitPoints = 420 + 37 * slot;
    const auto spirit = static_cast<std::int16_t>(150 + 11 * s);
    const auto stamina = static_cast<std::int16_t>(200 + 13 * s);
    const std::int32_t totalExp = 15000 + 2345 * slot;
    return {
        .level = 12 + slot,
        .hitPoints = hitPoints,
        .maxHitPoints = hitPoints + 80,
        .spirit = spirit,
        .maxSpirit = static_cast<std::int16_t>(spirit + 40),
        .stamina = stamina,
        .maxStamina = static_cast<std::int16_t>(stamina + 50),
        .specialSkillFlag = static_cast<std::int16_t>(s % 3),
        .attack = static_cast<std::int16_t>(90 + 7 * s),
        .defense = static_cast<std::int16_t>(70 + 5 * s),
        .speed = static_cast<std::int16_t>(50 + 3 * s),
        .hitRate = static_cast<std::int16_t>(80 + s),
        .evasion = static_cast<std::int16_t>(20 + 2 * s),
        .criticalRate = static_cast<std::int16_t>(5 + s),
        .personality = static_cast<std::int16_t>(s % 10),
        .yinYang = static_cast<std::int16_t>(s - 7),
        .initialMorale = static_cast<std::int16_t>(30 + s),
        .teamMorale = static_cast<std::int16_t>(60 + 2 * s),
        .totalExp = totalExp,
        .nextLevelExp = totalExp + 4000 + 100 * slot,
    };
}

// The stand-in program itself.
namespace stand_in {
inline constexpr const char* kExeName = "Swd5Game.exe";
inline constexpr const char* kWindowClass = "Swd5StandInWindow";
inline constexpr const char* kDefaultTitle = "Swd5 stand-in";
} // namespace stand_in

} // namespace game_layout
