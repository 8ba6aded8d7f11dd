// Every address text of the memory map against the record layout, so a typo
// in a table is caught.
#include "process/game_memory.h"
#include "tests/trainer_fixture.h"
#include "trainer/encounter_code.h"
#include "trainer/memory_map.h"

#include <gtest/gtest.h>

namespace trainer_test {
namespace {

using trainer::MemberAddressTexts;
namespace texts = trainer::member_address;

// Says which members have an address in a table; for the others the table must hold an empty text.
enum class AppliesTo { Everyone, SpiritMembers, OtherMembers };

struct FieldCase {
    std::string_view name;
    // A reference, so the case reads the trainer's own table, which has to outlive kFields.
    const MemberAddressTexts& texts;
    std::uint32_t offset;
    AppliesTo appliesTo;
};

// One row per address table. A table without a row here is not checked against the layout, so a
// new field needs its row as well.
const FieldCase kFields[] = {
    {"Level", texts::Level, field::kLevel, AppliesTo::Everyone},
    {"HitPoints", texts::HitPoints, field::kHitPoints, AppliesTo::Everyone},
    {"MaxHitPoints", texts::MaxHitPoints, field::kMaxHitPoints, AppliesTo::Everyone},
    {"Spirit", texts::Spirit, field::kSpirit, AppliesTo::SpiritMembers},
    {"MaxSpirit", texts::MaxSpirit, field::kMaxSpirit, AppliesTo::SpiritMembers},
    {"Stamina", texts::Stamina, field::kStamina, AppliesTo::OtherMembers},
    {"MaxStamina", texts::MaxStamina, field::kMaxStamina, AppliesTo::OtherMembers},
    {"SpecialSkillFlag", texts::SpecialSkillFlag, field::kSpecialSkillFlag, AppliesTo::Everyone},
    {"Attack", texts::Attack, field::kAttack, AppliesTo::Everyone},
    {"Defense", texts::Defense, field::kDefense, AppliesTo::Everyone},
    {"Speed", texts::Speed, field::kSpeed, AppliesTo::Everyone},
    {"HitRate", texts::HitRate, field::kHitRate, AppliesTo::Everyone},
    {"Evasion", texts::Evasion, field::kEvasion, AppliesTo::Everyone},
    {"CriticalRate", texts::CriticalRate, field::kCriticalRate, AppliesTo::Everyone},
    {"Personality", texts::Personality, field::kPersonality, AppliesTo::Everyone},
    {"YinYang", texts::YinYang, field::kYinYang, AppliesTo::Everyone},
    {"InitialMorale", texts::InitialMorale, field::kInitialMorale, AppliesTo::Everyone},
    {"TeamMorale", texts::TeamMorale, field::kTeamMorale, AppliesTo::Everyone},
    {"TotalExp", texts::TotalExp, field::kTotalExp, AppliesTo::Everyone},
    {"NextLevelExp", texts::NextLevelExp, field::kNextLevelExp, AppliesTo::Everyone},
};

// Spirit and stamina split the members between them, so each member has exactly one of the two
// second rows. The final return is reached only by a value outside the enumerators.
bool Applies(AppliesTo appliesTo, const ListedMember& member) {
    switch (appliesTo) {
    case AppliesTo::Everyone:
        return true;
    case AppliesTo::SpiritMembers:
        return member.HasSpirit();
    case AppliesTo::OtherMembers:
        return !member.HasSpirit();
    }
    return false;
}

// Each text against the record slot and second row that the character list
// gives its member.
TEST(MemoryMap, EveryMemberAddressTextFollowsTheRecordLayout) {
    for (const FieldCase& f : kFields) {
        EXPECT_EQ(f.texts[0], "") << f.name << ": item 0 is the placeholder";
        for (const ListedMember& member : kListedMembers) {
            SCOPED_TRACE(std::string(f.name) + " item " + std::to_string(member.item));
            // The tables are indexed by list item, not by record slot; the slot enters only
            // through ItemRecord below.
            const std::string_view text = f.texts[static_cast<std::size_t>(member.item)];
            if (!Applies(f.appliesTo, member)) {
                EXPECT_EQ(text, "");
                continue;
            }
            // Length and digits are checked before parsing because the parser does not reject a
            // bad character: by its reference model a lone "G" counts as -2, so a typo would still
            // yield some number.
            EXPECT_EQ(text.size(), 8u);
            EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFabcdef"), std::string_view::npos);
            EXPECT_EQ(static_cast<std::uint32_t>(process::ParseHexText(text)),
                      ItemRecord(member.item) + f.offset);
        }
    }
}

// Checks the trainer's own lookups against the same list, since the slot order differs from the
// item order. The calls with 0 and 16 pin both ends of the item range.
TEST(MemoryMap, SlotMapAndSpiritMembersFollowTheCharacterList) {
    EXPECT_EQ(trainer::kMemberCount, static_cast<std::int32_t>(kListedMembers.size()));
    for (const ListedMember& member : kListedMembers) {
        SCOPED_TRACE(member.item);
        EXPECT_EQ(trainer::CharacterSlotMap[static_cast<std::size_t>(member.item)],
                  static_cast<std::int32_t>(member.slot));
        EXPECT_EQ(trainer::IsSpiritMember(member.item), member.HasSpirit());
        EXPECT_TRUE(trainer::IsMemberItem(member.item));
    }
    EXPECT_FALSE(trainer::IsMemberItem(0));
    EXPECT_FALSE(trainer::IsMemberItem(16));
}

// Literal addresses back up the layout test above: an error shared by the tables and the layout
// constants would pass there but fail here.
TEST(MemoryMap, KnownAddressesFromTheGame) {
    struct Case {
        std::string_view text;
        std::uint32_t address;
    };
    // The hit points of items 1 and 2 lie 0x270 apart, the size of one record. The spirit of item
    // 9 is 0xC30 past that of item 2, five records on though seven items down the list.
    const Case cases[] = {
        {texts::HitPoints[1], 0x6E9504},
        {texts::HitPoints[2], 0x6E9774},
        {texts::Spirit[9], 0x6EA3AC},
        {texts::NextLevelExp[10], 0x6EA668},
        {texts::Level[15], 0x6E9FF8},
        {texts::Spirit[2], 0x6E977C},
        {texts::MaxSpirit[2], 0x6E977E},
        {texts::Stamina[1], 0x6E9510},
        {texts::MaxStamina[1], 0x6E9512},
        {trainer::Money, game_layout::kMoney},
        {trainer::TurnExp, game_layout::kTurnExp},
        {trainer::kEncounterRootAddress, game_layout::kEncounterRootPointer},
        {trainer::kEncounterCounterOffset, game_layout::kEncounterCounterOffset},
        {trainer::kEncounterCounterUpperBound, 0x601},
        {trainer::EncounterPatchSites[0].addressText, game_layout::kFirstPatchSite},
        {trainer::EncounterPatchSites[1].addressText, game_layout::kSecondPatchSite},
    };
    for (const Case& c : cases) {
        // Offsets and the counter bound are kept as hexadecimal text like the addresses, so "601"
        // has to mean 0x601, or 1537. The cast matches the parser's signed result to the unsigned
        // addresses.
        EXPECT_EQ(static_cast<std::uint32_t>(process::ParseHexText(c.text)), c.address) << c.text;
    }
}

// A code's position has to match the item it stands for, so reordering a list without its codes
// would pair an item with another value.
TEST(MemoryMap, ListCodesAreTheValuesTheirItemsShow) {
    for (std::size_t v = 0; v < trainer::kPersonalityCodes.size(); ++v) {
        EXPECT_EQ(trainer::kPersonalityCodes[v][0], v);
    }
    for (std::size_t v = 0; v < trainer::kYinYangCodes.size(); ++v) {
        const auto& code = trainer::kYinYangCodes[v];
        // The low byte comes first. Item 0 stands for -10, stored as F6 FF: the bytes join to
        // 0xFFF6 and the cast to 16 bits makes that -10 again. Item 10 is 0.
        const auto value = static_cast<std::int16_t>(code[0] | code[1] << 8);
        EXPECT_EQ(value, static_cast<std::int16_t>(v) - 10);
    }
    // Here position and value differ: the first item carries 1 and the second 0, so the index
    // cannot serve as the code as it does for personality.
    EXPECT_EQ(trainer::kSpecialSkillCodes[0][0], 0x01); // "有"
    EXPECT_EQ(trainer::kSpecialSkillCodes[1][0], 0x00); // "无"
}

} // namespace
} // namespace trainer_test
