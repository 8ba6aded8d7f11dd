#pragma once
// Where the game keeps what the trainer shows and changes. Every fixed game
// address is held as hexadecimal text and parsed at each use, as the game's
// tables were first written down; tests check each text against the record
// layout (record base 0x6E9500, 0x138 bytes a slot).
//
// Naming, here and throughout: our own constants are k and CamelCase
// (kMemberCount, kPatchedBytes). Names that the trainer's design gives keep its
// spelling, so that code and design read alike: the tables and values
// CharacterSlotMap, SpiritCharacters, PersonalityWords, Money, TurnExp,
// EncounterPatchSites and MainWindow, the record's field names
// (member_address::Level ...), the globals (state.GamePid ...) and the handlers.
// Those say "character" where the design does (SelectedCharacter,
// ShowCharacter); in our own names a party member is a "member", and the list
// 组合框1 that picks one is the character list.
#include <array>
#include <cstdint>
#include <string_view>

namespace trainer {

inline constexpr std::int32_t kMemberCount = 15;

// Items 1 to kMemberCount of the character list are the members; item 0 is the placeholder.
constexpr bool IsMemberItem(std::int32_t item) {
    return item >= 1 && item <= kMemberCount;
}

// Record slot of each character-list item; item 0 is the placeholder.
inline constexpr std::array<std::int32_t, kMemberCount + 1> CharacterSlotMap = {
    -1, 0, 2, 4, 1, 5, 3, 6, 7, 12, 14, 8, 10, 11, 13, 9};

// Items whose second value row is "灵力" (Spirit) rather than "体力" (Stamina).
inline constexpr std::array<std::int32_t, 5> SpiritCharacters = {2, 5, 9, 12, 13};

constexpr bool IsSpiritMember(std::int32_t item) {
    for (const std::int32_t spiritItem : SpiritCharacters) {
        if (spiritItem == item) {
            return true;
        }
    }
    return false;
}

inline constexpr std::array<std::string_view, 10> PersonalityWords = {
    "温柔", "情义", "热血", "高傲", "胆小", "冷静", "狡猾", "勇猛", "愚钝", "善变"};

// One address text per character-list item (index 0 and the items a field
// does not apply to hold "").
using MemberAddressTexts = std::array<std::string_view, kMemberCount + 1>;

namespace member_address {
inline constexpr MemberAddressTexts Level = {
    "",         "006E9500", "006E9770", "006E99E0", "006E9638", "006E9B18", "006E98A8", "006E9C50",
    "006E9D88", "006EA3A0", "006EA610", "006E9EC0", "006EA130", "006EA268", "006EA4D8", "006E9FF8"};
inline constexpr MemberAddressTexts HitPoints = {
    "",         "006E9504", "006e9774", "006E99E4", "006E963C", "006E9B1C", "006E98AC", "006E9C54",
    "006E9D8C", "006EA3A4", "006EA614", "006E9EC4", "006EA134", "006EA26C", "006EA4DC", "006E9FFC"};
inline constexpr MemberAddressTexts MaxHitPoints = {
    "",         "006E9508", "006E9778", "006E99E8", "006E9640", "006E9B20", "006E98B0", "006E9C58",
    "006E9D90", "006EA3A8", "006EA618", "006E9EC8", "006EA138", "006EA270", "006EA4E0", "006EA000"};
inline constexpr MemberAddressTexts Spirit = {"", "", "006E977C", "", "", "006E9B24", "",
                                              "", "", "006EA3AC", "", "", "006EA13C", "006EA274",
                                              "", ""};
inline constexpr MemberAddressTexts MaxSpirit = {"", "", "006E977E", "", "", "006E9B26", "",
                                                 "", "", "006EA3AE", "", "", "006EA13E", "006EA276",
                                                 "", ""};
inline constexpr MemberAddressTexts Stamina = {
    "",         "006E9510", "",         "006E99F0", "006E9648", "", "006E98B8", "006E9C60",
    "006E9D98", "",         "006EA620", "006E9ED0", "",         "", "006EA4E8", "006EA008"};
inline constexpr MemberAddressTexts MaxStamina = {
    "",         "006E9512", "",         "006E99F2", "006E964A", "", "006E98BA", "006E9C62",
    "006E9D9A", "",         "006EA622", "006E9ED2", "",         "", "006EA4EA", "006EA00A"};
inline constexpr MemberAddressTexts SpecialSkillFlag = {
    "",         "006E9514", "006E9784", "006E99F4", "006E964C", "006E9B2C", "006E98BC", "006E9C64",
    "006E9D9C", "006EA3B4", "006EA624", "006E9ED4", "006EA144", "006EA27C", "006EA4EC", "006EA00C"};
inline constexpr MemberAddressTexts Attack = {
    "",         "006E9518", "006E9788", "006E99F8", "006E9650", "006E9B30", "006E98C0", "006E9C68",
    "006E9DA0", "006EA3B8", "006EA628", "006E9ED8", "006EA148", "006EA280", "006EA4F0", "006EA010"};
inline constexpr MemberAddressTexts Defense = {
    "",         "006E951A", "006E978A", "006E99FA", "006E9652", "006E9B32", "006E98C2", "006E9C6A",
    "006E9DA2", "006EA3Ba", "006EA62A", "006E9EDA", "006EA14A", "006EA282", "006EA4F2", "006EA012"};
inline constexpr MemberAddressTexts Speed = {
    "",         "006E951C", "006E978C", "006E99FC", "006E9654", "006E9B34", "006E98C4", "006E9C6c",
    "006E9DA4", "006EA3BC", "006EA62C", "006E9EDC", "006EA14C", "006EA284", "006EA4F4", "006EA014"};
inline constexpr MemberAddressTexts HitRate = {
    "",         "006E951E", "006E978E", "006E99FE", "006E9656", "006E9B36", "006E98C6", "006E9C6E",
    "006E9DA6", "006EA3BE", "006EA62E", "006E9EDE", "006EA14E", "006EA286", "006EA4F6", "006EA016"};
inline constexpr MemberAddressTexts Evasion = {
    "",         "006E9520", "006E9790", "006E9A00", "006E9658", "006E9B38", "006E98C8", "006E9C70",
    "006E9DA8", "006EA3C0", "006EA630", "006E9EE0", "006EA150", "006EA288", "006EA4F8", "006EA018"};
inline constexpr MemberAddressTexts CriticalRate = {
    "",         "006E9522", "006E9792", "006E9A02", "006E965A", "006E9B3A", "006E98CA", "006E9C72",
    "006E9DAA", "006EA3C2", "006EA632", "006E9EE2", "006EA152", "006EA28A", "006EA4FA", "006EA01A"};
inline constexpr MemberAddressTexts Personality = {
    "",         "006E9524", "006E9794", "006E9A04", "006E965C", "006E9B3C", "006E98CC", "006E9C74",
    "006E9DAC", "006EA3C4", "006EA634", "006E9EE4", "006EA154", "006EA28C", "006EA4FC", "006EA01C"};
inline constexpr MemberAddressTexts YinYang = {
    "",         "006E9526", "006E9796", "006E9A06", "006E965E", "006E9B3E", "006E98CE", "006E9C76",
    "006E9DAE", "006EA3C6", "006EA636", "006E9EE6", "006EA156", "006EA28E", "006EA4FE", "006EA01E"};
inline constexpr MemberAddressTexts InitialMorale = {
    "",         "006E9528", "006E9798", "006E9A08", "006E9660", "006E9B40", "006E98D0", "006E9C78",
    "006E9DB0", "006EA3C8", "006EA638", "006E9EE8", "006EA158", "006EA290", "006EA500", "006EA020"};
inline constexpr MemberAddressTexts TeamMorale = {
    "",         "006E952A", "006E979A", "006E9A0A", "006E9662", "006E9B42", "006E98D2", "006E9C7A",
    "006E9DB2", "006EA3CA", "006EA63A", "006E9EEA", "006EA15A", "006EA292", "006EA502", "006EA022"};
inline constexpr MemberAddressTexts TotalExp = {
    "",         "006E9554", "006E97C4", "006E9A34", "006E968C", "006E9B6C", "006E98FC", "006E9CA4",
    "006E9DDC", "006EA3F4", "006EA664", "006E9F14", "006EA184", "006EA2BC", "006EA52C", "006EA04C"};
inline constexpr MemberAddressTexts NextLevelExp = {
    "",         "006E9558", "006E97C8", "006E9A38", "006E9690", "006E9B70", "006E9900", "006E9CA8",
    "006E9DE0", "006EA3F8", "006EA668", "006E9F18", "006EA188", "006EA2C0", "006EA530", "006EA050"};
} // namespace member_address

// Party-wide values.
inline constexpr std::string_view Money = "006E8CEC";
inline constexpr std::string_view TurnExp = "006F0578";

// The encounter counter lies at offset 0x50 of the object that two pointers
// from 0x402670 lead to. Bounds and offset are hexadecimal texts, the value a
// decimal one, as the game's tables gave them.
inline constexpr std::string_view kEncounterRootAddress = "00402670";
inline constexpr std::string_view kEncounterCounterOffset = "50";
inline constexpr std::string_view kEncounterCounterUpperBound = "601";
inline constexpr std::string_view kEncounterCounterLowerBound = "1";
inline constexpr std::string_view kEncounterCounterValue = "600";

// Values the three lists write, by value item (list index - 1).
using ByteSet1 = std::array<std::uint8_t, 1>;
using ByteSet2 = std::array<std::uint8_t, 2>;

inline constexpr std::array<ByteSet1, 10> kPersonalityCodes = {
    {{0x00}, {0x01}, {0x02}, {0x03}, {0x04}, {0x05}, {0x06}, {0x07}, {0x08}, {0x09}}};

// -10 to 10 as signed 16-bit values, low byte first.
inline constexpr std::array<ByteSet2, 21> kYinYangCodes = {{
    {0xF6, 0xFF}, {0xF7, 0xFF}, {0xF8, 0xFF}, {0xF9, 0xFF}, {0xFA, 0xFF}, {0xFB, 0xFF},
    {0xFC, 0xFF}, {0xFD, 0xFF}, {0xFE, 0xFF}, {0xFF, 0xFF}, {0x00, 0x00}, {0x01, 0x00},
    {0x02, 0x00}, {0x03, 0x00}, {0x04, 0x00}, {0x05, 0x00}, {0x06, 0x00}, {0x07, 0x00},
    {0x08, 0x00}, {0x09, 0x00}, {0x0A, 0x00},
}};

// "有" writes 01, "无" 00.
inline constexpr std::array<ByteSet1, 2> kSpecialSkillCodes = {{{0x01}, {0x00}}};

} // namespace trainer
