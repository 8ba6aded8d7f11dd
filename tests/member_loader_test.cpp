// Loading a party member's record into the window.
#include "tests/trainer_fixture.h"
#include "trainer/memory_map.h"

#include <gmock/gmock.h>

#include <map>

namespace trainer_test {
namespace {

using platform::memory::ChooseItem;
using platform::memory::Tick;
using ::testing::ElementsAreArray;

// A record with a distinct value in every field the window shows.
struct Record {
    // The member types follow the widths in PokeRecord: std::int32_t fields go out through PokeInt
    // as four bytes, std::int16_t fields through PokeShort as two.
    std::int32_t level = 42;
    // Current and maximum differ in each pair, so a row with its halves swapped, or one built from
    // the wrong pair, gives a different text: "350/420", "120/150" or "80/90".
    std::int32_t hitPoints = 350, maxHitPoints = 420;
    std::int16_t spirit = 120, maxSpirit = 150, stamina = 80, maxStamina = 90;
    std::int16_t skillFlag = 2;
    // The negative values guard the sign of two-byte reads: taken as unsigned, -10 would show as
    // 65526 and -32768 as 32768.
    std::int16_t attack = 31, defense = -10, speed = 33, hitRate = 34, evasion = 35,
                 criticalRate = -32768;
    std::int16_t personality = 5, yinYang = -10, initialMorale = 37, teamMorale = 38;
    std::int32_t totalExp = 123456, nextLevelExp = 70000;
};

// What a load shows, by the template names of the load plan's controls.
using Screen = std::map<std::string_view, std::string>;

// The tests first start the game and tick, because the tick stores the process id that a load
// reads with. Then they poke a record, choose an item, and look at the controls and
// trainer::state.
class MemberLoaderTest : public TrainerTest {
  protected:
    // Writes the spirit and the stamina pair whichever one the member uses. A load that picks the
    // wrong pair therefore shows a wrong but readable text instead of -1.
    void PokeRecord(std::int32_t item, const Record& r) {
        const process::Address base = ItemRecord(item);
        PokeInt(base + field::kLevel, r.level);
        PokeInt(base + field::kHitPoints, r.hitPoints);
        PokeInt(base + field::kMaxHitPoints, r.maxHitPoints);
        PokeShort(base + field::kSpirit, r.spirit);
        PokeShort(base + field::kMaxSpirit, r.maxSpirit);
        PokeShort(base + field::kStamina, r.stamina);
        PokeShort(base + field::kMaxStamina, r.maxStamina);
        PokeShort(base + field::kSpecialSkillFlag, r.skillFlag);
        PokeShort(base + field::kAttack, r.attack);
        PokeShort(base + field::kDefense, r.defense);
        PokeShort(base + field::kSpeed, r.speed);
        PokeShort(base + field::kHitRate, r.hitRate);
        PokeShort(base + field::kEvasion, r.evasion);
        PokeShort(base + field::kCriticalRate, r.criticalRate);
        PokeShort(base + field::kPersonality, r.personality);
        PokeShort(base + field::kYinYang, r.yinYang);
        PokeShort(base + field::kInitialMorale, r.initialMorale);
        PokeShort(base + field::kTeamMorale, r.teamMorale);
        PokeInt(base + field::kTotalExp, r.totalExp);
        PokeInt(base + field::kNextLevelExp, r.nextLevelExp);
    }
    // The assertion ends only this helper, not the test that called it; a failure here explains
    // the -1 values that later checks would then report.
    void StartGameAndTick() {
        StartGame();
        Tick();
        ASSERT_EQ(trainer::state.GamePid, static_cast<std::int32_t>(kGamePid));
    }
    static void Load(std::int32_t item) { ChooseItem(trainer::kCharacterList, item); }

    // Collects the texts into one map so that a whole screen can be compared at once, or kept and
    // compared again later. The personality and skill labels are left out because a tick, not the
    // load, brings them up to date.
    static Screen OnScreen() {
        Screen screen;
        // The map keys are views of these string literals, which live as long as the program, so
        // the returned Screen stays valid.
        for (const std::string_view name :
             {"标签5", "编辑框1", "标签18", "标签20", "编辑框3", "编辑框8", "编辑框7", "编辑框6",
              "编辑框5", "编辑框10", "标签27", "编辑框9", "编辑框13", "标签19", "编辑框14"}) {
            screen[name] = Shown(ByName(name));
        }
        return screen;
    }
};

using EachMemberLoadTest = EachMember<MemberLoaderTest>;

INSTANTIATE_TEST_SUITE_P(AllMembers, EachMemberLoadTest, ::testing::ValuesIn(kListedMembers),
                         MemberTestName);

// The item loads its own record slot, with spirit or stamina on the second row
// as the list says, and the next tick shows its personality and special skill.
TEST_P(EachMemberLoadTest, ShowsTheRecordOfItsSlot) {
    const ListedMember& member = GetParam();
    StartGameAndTick();
    Record record;
    record.level = 100 + member.item; // tells the slots apart
    PokeRecord(member.item, record);
    // Chosen by template name instead of through Load, so this test also ties the list's name to
    // the control that loads members.
    ChooseItem(ByName("组合框1"), member.item);
    EXPECT_EQ(Shown(ByName("组合框1")), member.text);
    const Screen expected = {
        {"标签5", std::string(member.secondRow)},
        {"编辑框1", std::to_string(100 + member.item)},
        {"标签18", "350/420"},
        {"标签20", member.HasSpirit() ? "120/150" : "80/90"},
        {"编辑框3", "31"},
        {"编辑框8", "-10"},
        {"编辑框7", "33"},
        {"编辑框6", "34"},
        {"编辑框5", "35"},
        {"编辑框10", "-32768"},
        {"标签27", "-10"},
        {"编辑框9", "37"},
        {"编辑框13", "38"},
        {"标签19", "123456"},
        {"编辑框14", "70000"},
    };
    // Compared before the next tick, so these texts must come from the load itself.
    EXPECT_EQ(OnScreen(), expected);
    EXPECT_EQ(trainer::state.SelectedCharacter, member.item);
    EXPECT_EQ(trainer::state.CharacterSkillFlag, 2);
    EXPECT_EQ(trainer::state.CharacterPersonality, 5);
    // The load has only stored the codes 5 and 2; this tick turns them into words. A skill flag of
    // 2 also reads as "有", so the label does not depend on the flag being exactly 1.
    Tick();
    EXPECT_EQ(Shown(ByName("标签26")), "冷静");
    EXPECT_EQ(Shown(ByName("标签35")), "有");
}

// Eighteen steps, each read an access of its own, yin-yang before personality.
TEST_P(EachMemberLoadTest, ReadsTheFieldsInPlanOrderWithTheirWidths) {
    const ListedMember& member = GetParam();
    StartGameAndTick();
    PokeRecord(member.item, {});
    // Cleared after the tick and the pokes, so that the calls counted below belong to the load
    // alone.
    desktop.ClearCalls();
    Load(member.item);
    const process::Address base = ItemRecord(member.item);
    // The maximum lies two bytes after the current value in both pairs, which is why the plan can
    // use secondRow + 2 for either kind of member.
    const std::uint32_t secondRow = member.HasSpirit() ? field::kSpirit : field::kStamina;
    // Pairs of address and byte count: five four-byte fields and thirteen two-byte ones. The
    // comparison is ordered, so moving a step in the load plan means moving it here.
    const std::vector<std::pair<process::Address, std::int64_t>> plan = {
        {base + field::kLevel, 4},         {base + field::kHitPoints, 4},
        {base + field::kMaxHitPoints, 4},  {base + secondRow, 2},
        {base + secondRow + 2, 2},         {base + field::kSpecialSkillFlag, 2},
        {base + field::kAttack, 2},        {base + field::kDefense, 2},
        {base + field::kSpeed, 2},         {base + field::kHitRate, 2},
        {base + field::kEvasion, 2},       {base + field::kCriticalRate, 2},
        {base + field::kYinYang, 2},       {base + field::kPersonality, 2},
        {base + field::kInitialMorale, 2}, {base + field::kTeamMorale, 2},
        {base + field::kTotalExp, 4},      {base + field::kNextLevelExp, 4}};
    std::vector<std::pair<process::Address, std::int64_t>> reads;
    for (const fake::Call& call : desktop.CallsTo("ReadProcessMemory")) {
        reads.emplace_back(static_cast<process::Address>(call.args[1]), call.args[2]);
    }
    EXPECT_THAT(reads, ElementsAreArray(plan));
    // One OpenProcess per read, eighteen in all; a load that kept one handle for the whole record
    // would fail here.
    EXPECT_EQ(desktop.CallsTo("OpenProcess").size(), plan.size());
    EXPECT_TRUE(Writes().empty());
}

// Both records hold the same values, so only the choice of row can change the text. Item 2 uses
// spirit and item 1 stamina, and the second load must replace the caption as well as the numbers.
TEST_F(MemberLoaderTest, ChoosingAnotherMemberSwitchesTheSecondRow) {
    StartGameAndTick();
    PokeRecord(2, {});
    PokeRecord(1, {});
    Load(2);
    EXPECT_EQ(Shown(trainer::kStaminaOrSpiritCaption), "灵力");
    EXPECT_EQ(Shown(trainer::kStaminaOrSpiritLabel), "120/150");
    Load(1);
    EXPECT_EQ(Shown(trainer::kStaminaOrSpiritCaption), "体力");
    EXPECT_EQ(Shown(trainer::kStaminaOrSpiritLabel), "80/90");
}

struct FailedLoadCase {
    std::string_view name;
    bool tickFirst; // before the first tick GamePid is 0
    bool pokeHitPointsOnly;
    std::string_view hitPoints;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class FailedLoadTest : public MemberLoaderTest,
                       public ::testing::WithParamInterface<FailedLoadCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLoadTest,
    ::testing::Values(FailedLoadCase{"BeforeTheFirstTick", false, false, "-1/-1"},
                      FailedLoadCase{"UnreadableRecord", true, false, "-1/-1"},
                      FailedLoadCase{"OnlyCurrentHitPointsReadable", true, true, "350/-1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed read puts -1 in its own field and the load carries on, so the selection changes even
// when nothing could be read.
TEST_P(FailedLoadTest, ShowsMinusOneAndStillSelectsTheMember) {
    const FailedLoadCase& c = GetParam();
    if (c.tickFirst) {
        StartGameAndTick();
    }
    if (c.pokeHitPointsOnly) {
        // Only the four bytes of the current hit points become readable. The maximum still fails,
        // which gives "350/-1": each half of the text stands on its own read.
        PokeInt(ItemRecord(4) + field::kHitPoints, 350);
    }
    Load(4);
    EXPECT_EQ(Shown(trainer::kHitPointsLabel), c.hitPoints);
    EXPECT_EQ(Shown(trainer::kStaminaOrSpiritLabel), "-1/-1");
    for (const ControlId control :
         {trainer::kLevelBox, trainer::kAttackBox, trainer::kDefenseBox, trainer::kYinYangLabel,
          trainer::kTotalExpLabel, trainer::kNextLevelExpBox}) {
        EXPECT_EQ(Shown(control), "-1") << State(control).row->name;
    }
    // A failed read leaves the same -1 as a record that really holds FF FF, so the globals alone
    // cannot tell the two apart.
    EXPECT_EQ(trainer::state.CharacterPersonality, -1);
    EXPECT_EQ(trainer::state.CharacterSkillFlag, -1);
    EXPECT_EQ(trainer::state.SelectedCharacter, 4);
}

TEST_F(MemberLoaderTest, WithoutTheGameOnlySaysSo) {
    StartGameAndTick();
    PokeRecord(4, {});
    Load(4);
    const Screen before = OnScreen();
    // Hiding the window is not enough by itself; the tick that follows is what makes the trainer
    // notice that the game is gone.
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    desktop.ClearCalls();
    // Item 7 has no record here, so a load that went ahead would select 7 and fill the screen with
    // -1. Item 0 takes the placeholder's path.
    for (const std::int32_t item : {7, 0}) {
        Load(item);
        EXPECT_EQ(Title(), "游戏未运行!请运行游戏!!");
        EXPECT_EQ(trainer::state.SelectedCharacter, 4)
            << "the placeholder does not clear it either";
        EXPECT_EQ(OnScreen(), before);
    }
    // The refusal rests on what the last tick found: choosing an item makes no recorded system
    // call, not even a search for the window.
    EXPECT_TRUE(desktop.Calls().empty());
    Tick();
    EXPECT_EQ(Title(), "游戏未运行!") << "the next tick replaces the title";
}

TEST_F(MemberLoaderTest, ThePlaceholderForgetsTheMemberButKeepsTheScreen) {
    StartGameAndTick();
    Record record;
    record.personality = 3;
    PokeRecord(4, record);
    Load(4);
    Tick();
    const Screen before = OnScreen();
    desktop.ClearCalls();
    Load(0);
    EXPECT_EQ(trainer::state.SelectedCharacter, 0);
    EXPECT_EQ(OnScreen(), before);
    EXPECT_TRUE(desktop.CallsTo("ReadProcessMemory").empty());
    // The stored personality and skill flag must survive the placeholder, or this tick would
    // change the labels that belong to the values still on screen.
    Tick();
    EXPECT_EQ(Shown(trainer::kPersonalityLabel), "高傲");
    EXPECT_EQ(Shown(trainer::kSpecialSkillLabel), "有");
}

// A load that filled these boxes would replace "999" with 350, and "abc" would not survive a
// conversion to a number. The second load checks that choosing the same member again leaves them
// alone too.
TEST_F(MemberLoaderTest, LeavesTheTwoInputBoxesAsTheUserTypedThem) {
    StartGameAndTick();
    PokeRecord(1, {});
    platform::memory::Type(trainer::kHitPointsBox, "999");
    platform::memory::Type(trainer::kStaminaOrSpiritBox, "abc");
    Load(1);
    Load(1);
    EXPECT_EQ(Shown(trainer::kHitPointsBox), "999");
    EXPECT_EQ(Shown(trainer::kStaminaOrSpiritBox), "abc");
}

TEST_F(MemberLoaderTest, KeepsTheSignOfTwoByteValuesInTheGlobals) {
    struct Case {
        Bytes personality;
        std::int32_t loaded;
    };
    // Low byte first: 03 01 is 0x0103, or 259, which a one-byte read would cut to 3. 00 80 is
    // 0x8000, which must widen to -32768 and not 32768.
    const Case cases[] = {
        {{0x03, 0x00}, 3}, {{0x03, 0x01}, 259}, {{0xFF, 0xFF}, -1}, {{0x00, 0x80}, -32768}};
    StartGameAndTick();
    PokeRecord(1, {});
    for (const Case& c : cases) {
        desktop.Poke(kGamePid, ItemRecord(1) + field::kPersonality, c.personality);
        Load(1);
        EXPECT_EQ(trainer::state.CharacterPersonality, c.loaded);
    }
}

} // namespace
} // namespace trainer_test
