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
namespace field = trainer::member_address;

enum class AppliesTo { Everyone, SpiritMembers, OtherMembers };

struct FieldCase {
    std::string_view name;
    const MemberAddressTexts& texts;
    std::uint32_t offset;
    AppliesTo appliesTo;
};

const FieldCase kFields[] = {
    {"Level", field::Level, 0x00, AppliesTo::Everyone},
    {"HitPoints", field::HitPoints, 0x04, AppliesTo::Everyone},
    {"MaxHitPoints", field::MaxHitPoints, 0x08, AppliesTo::Everyone},
    {"Spirit", field::Spirit, 0x0C, AppliesTo::SpiritMembers},
    {"MaxSpirit", field::MaxSpirit, 0x0E, AppliesTo::SpiritMembers},
    {"Stamina", field::Stamina, 0x10, AppliesTo::OtherMembers},
    {"MaxStamina", field::MaxStamina, 0x12, AppliesTo::OtherMembers},
    {"SpecialSkillFlag", field::SpecialSkillFlag, 0x14, AppliesTo::Everyone},
    {"Attack", field::Attack, 0x18, AppliesTo::Everyone},
    {"Defense", field::Defense, 0x1A, AppliesTo::Everyone},
    {"Speed", field::Speed, 0x1C, AppliesTo::Everyone},
    {"HitRate", field::HitRate, 0x1E, AppliesTo::Everyone},
    {"Evasion", field::Evasion, 0x20, AppliesTo::Everyone},
    {"CriticalRate", field::CriticalRate, 0x22, AppliesTo::Everyone},
    {"Personality", field::Personality, 0x24, AppliesTo::Everyone},
    {"YinYang", field::YinYang, 0x26, AppliesTo::Everyone},
    {"InitialMorale", field::InitialMorale, 0x28, AppliesTo::Everyone},
    {"TeamMorale", field::TeamMorale, 0x2A, AppliesTo::Everyone},
    {"TotalExp", field::TotalExp, 0x54, AppliesTo::Everyone},
    {"NextLevelExp", field::NextLevelExp, 0x58, AppliesTo::Everyone},
};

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
            const std::string_view text = f.texts[static_cast<std::size_t>(member.item)];
            if (!Applies(f.appliesTo, member)) {
                EXPECT_EQ(text, "");
                continue;
            }
            EXPECT_EQ(text.size(), 8u);
            EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFabcdef"), std::string_view::npos);
            EXPECT_EQ(static_cast<std::uint32_t>(process::ParseHexText(text)),
                      RecordBase(member.item) + f.offset);
        }
    }
}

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

TEST(MemoryMap, KnownAddressesFromTheGame) {
    struct Case {
        std::string_view text;
        std::uint32_t address;
    };
    const Case cases[] = {
        {field::HitPoints[1], 0x6E9504},
        {field::HitPoints[2], 0x6E9774},
        {field::Spirit[9], 0x6EA3AC},
        {field::NextLevelExp[10], 0x6EA668},
        {field::Level[15], 0x6E9FF8},
        {field::Spirit[2], 0x6E977C},
        {field::MaxSpirit[2], 0x6E977E},
        {field::Stamina[1], 0x6E9510},
        {field::MaxStamina[1], 0x6E9512},
        {trainer::Money, 0x6E8CEC},
        {trainer::TurnExp, 0x6F0578},
        {trainer::kEncounterRootAddress, 0x402670},
        {trainer::kEncounterCounterOffset, 0x50},
        {trainer::kEncounterCounterUpperBound, 0x601},
        {trainer::EncounterPatchSites[0].addressText, 0x405B1E},
        {trainer::EncounterPatchSites[1].addressText, 0x406AFB},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(process::ParseHexText(c.text)), c.address) << c.text;
    }
}

TEST(MemoryMap, ListCodesAreTheValuesTheirItemsShow) {
    for (std::size_t v = 0; v < trainer::kPersonalityCodes.size(); ++v) {
        EXPECT_EQ(trainer::kPersonalityCodes[v][0], v);
    }
    for (std::size_t v = 0; v < trainer::kYinYangCodes.size(); ++v) {
        const auto& code = trainer::kYinYangCodes[v];
        const auto value = static_cast<std::int16_t>(code[0] | code[1] << 8);
        EXPECT_EQ(value, static_cast<std::int16_t>(v) - 10);
    }
    EXPECT_EQ(trainer::kSpecialSkillCodes[0][0], 0x01); // "有"
    EXPECT_EQ(trainer::kSpecialSkillCodes[1][0], 0x00); // "无"
}

} // namespace
} // namespace trainer_test
