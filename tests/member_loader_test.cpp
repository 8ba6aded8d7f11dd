// Loading a party member's record into the window.
#include "tests/trainer_fixture.h"
#include "trainer/memory_map.h"

#include <gmock/gmock.h>

namespace trainer_test {
namespace {

using platform::memory::ChooseItem;
using platform::memory::Tick;
using ::testing::ElementsAreArray;

constexpr process::Address RecordBase(std::int32_t item) {
    return 0x6E9500 + static_cast<process::Address>(trainer::CharacterSlotMap[item]) * 0x138;
}

// A record with a distinct value in every field the window shows.
struct Record {
    std::int32_t level = 42;
    std::int32_t hitPoints = 350, maxHitPoints = 420;
    std::int16_t spirit = 120, maxSpirit = 150, stamina = 80, maxStamina = 90;
    std::int16_t skillFlag = 2;
    std::int16_t attack = 31, defense = -10, speed = 33, hitRate = 34, evasion = 35,
                 criticalRate = -32768;
    std::int16_t personality = 5, yinYang = -10, initialMorale = 37, teamMorale = 38;
    std::int32_t totalExp = 123456, nextLevelExp = 70000;
};

class MemberLoaderTest : public TrainerTest {
  protected:
    void PokeRecord(std::int32_t item, const Record& r) {
        const process::Address base = RecordBase(item);
        PokeInt(base + 0x00, r.level);
        PokeInt(base + 0x04, r.hitPoints);
        PokeInt(base + 0x08, r.maxHitPoints);
        PokeShort(base + 0x0C, r.spirit);
        PokeShort(base + 0x0E, r.maxSpirit);
        PokeShort(base + 0x10, r.stamina);
        PokeShort(base + 0x12, r.maxStamina);
        PokeShort(base + 0x14, r.skillFlag);
        PokeShort(base + 0x18, r.attack);
        PokeShort(base + 0x1A, r.defense);
        PokeShort(base + 0x1C, r.speed);
        PokeShort(base + 0x1E, r.hitRate);
        PokeShort(base + 0x20, r.evasion);
        PokeShort(base + 0x22, r.criticalRate);
        PokeShort(base + 0x24, r.personality);
        PokeShort(base + 0x26, r.yinYang);
        PokeShort(base + 0x28, r.initialMorale);
        PokeShort(base + 0x2A, r.teamMorale);
        PokeInt(base + 0x54, r.totalExp);
        PokeInt(base + 0x58, r.nextLevelExp);
    }
    void StartGameAndTick() {
        StartGame();
        Tick();
        ASSERT_EQ(trainer::state.GamePid, static_cast<std::int32_t>(kGamePid));
    }
    void Load(std::int32_t item) { ChooseItem(Control("组合框1"), item); }

  public:
    struct ScreenValues {
        std::string row5, level, hitPoints, secondRow, attack, defense, speed, hitRate, evasion,
            criticalRate, yinYang, initialMorale, teamMorale, totalExp, nextLevelExp;
        bool operator==(const ScreenValues&) const = default;
    };
    static ScreenValues OnScreen() {
        using T = TrainerTest;
        return {T::Shown(Control("标签5")),    T::Shown(Control("编辑框1")),
                T::Shown(Control("标签18")),   T::Shown(Control("标签20")),
                T::Shown(Control("编辑框3")),  T::Shown(Control("编辑框8")),
                T::Shown(Control("编辑框7")),  T::Shown(Control("编辑框6")),
                T::Shown(Control("编辑框5")),  T::Shown(Control("编辑框10")),
                T::Shown(Control("标签27")),   T::Shown(Control("编辑框9")),
                T::Shown(Control("编辑框13")), T::Shown(Control("标签19")),
                T::Shown(Control("编辑框14"))};
    }
};

void PrintTo(const MemberLoaderTest::ScreenValues& s, std::ostream* out) {
    *out << s.row5 << "|" << s.level << "|" << s.hitPoints << "|" << s.secondRow << "|" << s.attack
         << "|" << s.defense << "|" << s.speed << "|" << s.hitRate << "|" << s.evasion << "|"
         << s.criticalRate << "|" << s.yinYang << "|" << s.initialMorale << "|" << s.teamMorale
         << "|" << s.totalExp << "|" << s.nextLevelExp;
}

TEST_F(MemberLoaderTest, LoadsEachMemberFromItsOwnSlot) {
    struct Case {
        std::int32_t item;
        std::string_view secondRowCaption;
        std::string_view secondRow;
    };
    // Items 9 and 10 sit at slots 12 and 14; item 15 at slot 9.
    const Case cases[] = {{1, "体力", "80/90"},  {9, "灵力", "120/150"}, {10, "体力", "80/90"},
                          {15, "体力", "80/90"}, {2, "灵力", "120/150"}, {1, "体力", "80/90"}};
    StartGameAndTick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Record record;
        record.level = c.item; // tells the slots apart
        PokeRecord(c.item, record);
        Load(c.item);
        const ScreenValues expected{std::string(c.secondRowCaption),
                                    std::to_string(c.item),
                                    "350/420",
                                    std::string(c.secondRow),
                                    "31",
                                    "-10",
                                    "33",
                                    "34",
                                    "35",
                                    "-32768",
                                    "-10",
                                    "37",
                                    "38",
                                    "123456",
                                    "70000"};
        EXPECT_EQ(OnScreen(), expected);
        EXPECT_EQ(trainer::state.SelectedCharacter, c.item);
        EXPECT_EQ(trainer::state.CharacterSkillFlag, 2);
        EXPECT_EQ(trainer::state.CharacterPersonality, 5);
    }
}

// Eighteen steps, each read an access of its own, yin-yang before personality.
TEST_F(MemberLoaderTest, ReadsTheFieldsInPlanOrderWithTheirWidths) {
    StartGameAndTick();
    PokeRecord(2, {});
    desktop.ClearCalls();
    Load(2);
    const process::Address base = RecordBase(2);
    const std::vector<std::pair<process::Address, std::int64_t>> plan = {
        {base + 0x00, 4}, {base + 0x04, 4}, {base + 0x08, 4}, {base + 0x0C, 2}, {base + 0x0E, 2},
        {base + 0x14, 2}, {base + 0x18, 2}, {base + 0x1A, 2}, {base + 0x1C, 2}, {base + 0x1E, 2},
        {base + 0x20, 2}, {base + 0x22, 2}, {base + 0x26, 2}, {base + 0x24, 2}, {base + 0x28, 2},
        {base + 0x2A, 2}, {base + 0x54, 4}, {base + 0x58, 4}};
    std::vector<std::pair<process::Address, std::int64_t>> reads;
    for (const fake::Call& call : desktop.CallsTo("ReadProcessMemory")) {
        reads.emplace_back(static_cast<process::Address>(call.args[1]), call.args[2]);
    }
    EXPECT_THAT(reads, ElementsAreArray(plan));
    EXPECT_EQ(desktop.CallsTo("OpenProcess").size(), plan.size());
    EXPECT_TRUE(Writes().empty());
}

TEST_F(MemberLoaderTest, FailedReadsShowMinusOneAndStillSelectTheMember) {
    struct Case {
        std::string_view name;
        bool tickFirst; // before the first tick GamePid is 0
        bool pokeHitPointsOnly;
        std::string_view hitPoints;
    };
    const Case cases[] = {{"BeforeTheFirstTick", false, false, "-1/-1"},
                          {"UnreadableRecord", true, false, "-1/-1"},
                          {"OnlyCurrentHitPointsReadable", true, true, "350/-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tickFirst) {
            if (trainer::state.GamePid != static_cast<std::int32_t>(kGamePid)) {
                StartGameAndTick();
            }
        }
        if (c.pokeHitPointsOnly) {
            PokeInt(RecordBase(4) + 0x04, 350);
        }
        Load(4);
        const ScreenValues shown = OnScreen();
        EXPECT_EQ(shown.hitPoints, c.hitPoints);
        EXPECT_EQ(shown.secondRow, "-1/-1");
        for (const std::string* value : {&shown.level, &shown.attack, &shown.defense,
                                         &shown.yinYang, &shown.totalExp, &shown.nextLevelExp}) {
            EXPECT_EQ(*value, "-1");
        }
        EXPECT_EQ(trainer::state.CharacterPersonality, -1);
        EXPECT_EQ(trainer::state.CharacterSkillFlag, -1);
        EXPECT_EQ(trainer::state.SelectedCharacter, 4);
    }
}

TEST_F(MemberLoaderTest, WithoutTheGameOnlySaysSo) {
    StartGameAndTick();
    PokeRecord(4, {});
    Load(4);
    const ScreenValues before = OnScreen();
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    desktop.ClearCalls();
    for (const std::int32_t item : {7, 0}) {
        Load(item);
        EXPECT_EQ(Title(), "游戏未运行!请运行游戏!!");
        EXPECT_EQ(trainer::state.SelectedCharacter, 4)
            << "the placeholder does not clear it either";
        EXPECT_EQ(OnScreen(), before);
    }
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
    const ScreenValues before = OnScreen();
    desktop.ClearCalls();
    Load(0);
    EXPECT_EQ(trainer::state.SelectedCharacter, 0);
    EXPECT_EQ(OnScreen(), before);
    EXPECT_TRUE(desktop.CallsTo("ReadProcessMemory").empty());
    Tick();
    EXPECT_EQ(TrainerTest::Shown(Control("标签26")), "高傲");
    EXPECT_EQ(TrainerTest::Shown(Control("标签35")), "有");
}

TEST_F(MemberLoaderTest, LeavesTheTwoInputBoxesAsTheUserTypedThem) {
    StartGameAndTick();
    PokeRecord(1, {});
    platform::memory::Type(Control("编辑框2"), "999");
    platform::memory::Type(Control("编辑框4"), "abc");
    Load(1);
    Load(1);
    EXPECT_EQ(TrainerTest::Shown(Control("编辑框2")), "999");
    EXPECT_EQ(TrainerTest::Shown(Control("编辑框4")), "abc");
}

TEST_F(MemberLoaderTest, KeepsTheSignOfTwoByteValuesInTheGlobals) {
    struct Case {
        Bytes personality;
        std::int32_t loaded;
    };
    const Case cases[] = {
        {{0x03, 0x00}, 3}, {{0x03, 0x01}, 259}, {{0xFF, 0xFF}, -1}, {{0x00, 0x80}, -32768}};
    StartGameAndTick();
    PokeRecord(1, {});
    for (const Case& c : cases) {
        desktop.Poke(kGamePid, RecordBase(1) + 0x24, c.personality);
        Load(1);
        EXPECT_EQ(trainer::state.CharacterPersonality, c.loaded);
    }
}

} // namespace
} // namespace trainer_test
