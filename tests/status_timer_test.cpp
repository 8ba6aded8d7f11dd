// The status timer: finding the game, the team values, the loaded member's
// words and the encounter switch.
#include "tests/trainer_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

namespace trainer_test {
namespace {

using platform::memory::SelectRadio;
using platform::memory::Tick;

// The encounter chain from the game's root pointer, with root cell and object
// where this game's heap has them.
constexpr process::Address kRoot = game_layout::kEncounterRootPointer;
constexpr process::Address kObject = 0x00600000;
constexpr process::Address kCounter = kObject + game_layout::kEncounterCounterOffset;

class StatusTimerTest : public TrainerTest {
  protected:
    void StartLaidOutGame() {
        StartGame();
        PokeInt(kMoney, 12345);
        PokeInt(kTurnExp, 678);
        PokeInt(kRoot, 0x00500000);
        PokeInt(0x00500000, static_cast<std::int32_t>(kObject));
        PokeInt(kCounter, 1000);
    }
    std::vector<fake::Call> WritesAt(process::Address address) const {
        std::vector<fake::Call> found;
        for (const fake::Call& call : Writes()) {
            if (static_cast<process::Address>(call.args[1]) == address) {
                found.push_back(call);
            }
        }
        return found;
    }
};

TEST_F(StatusTimerTest, WithoutTheGameSaysSoHidesTheTeamValuesAndTouchesNothing) {
    Tick();
    EXPECT_EQ(trainer::state.GamePid, -1);
    EXPECT_EQ(Title(), "游戏未运行!");
    EXPECT_FALSE(State(trainer::kMoneyLabel).visible);
    EXPECT_FALSE(State(trainer::kTurnExpLabel).visible);
    EXPECT_TRUE(desktop.CallsTo("OpenProcess").empty());
    EXPECT_EQ(Shown(trainer::kPersonalityLabel), "");
    EXPECT_EQ(Shown(trainer::kSpecialSkillLabel), "");
}

TEST_F(StatusTimerTest, WithTheGameShowsTeamValuesAndTheDefaultWords) {
    StartLaidOutGame();
    PokeInt(kMoney, -5);
    Tick();
    EXPECT_EQ(trainer::state.GamePid, static_cast<std::int32_t>(kGamePid));
    EXPECT_EQ(Title(), "轩辕五之一剑凌云山海情");
    EXPECT_TRUE(State(trainer::kMoneyLabel).visible);
    EXPECT_TRUE(State(trainer::kTurnExpLabel).visible);
    EXPECT_EQ(Shown(trainer::kMoneyLabel), "-5");
    EXPECT_EQ(Shown(trainer::kTurnExpLabel), "678");
    EXPECT_EQ(trainer::state.EncounterRootPtr, 0x00500000);
    EXPECT_EQ(trainer::state.EncounterObjectPtr, static_cast<std::int32_t>(kObject));
    EXPECT_EQ(Shown(trainer::kPersonalityLabel), "温柔");
    EXPECT_EQ(Shown(trainer::kSpecialSkillLabel), "无");
    EXPECT_TRUE(Writes().empty()) << "no mode chosen: the game's code is not touched";
    EXPECT_EQ(desktop.CallsTo("ReadProcessMemory").size(), 4u);
}

// Each value in the label of its row, by the labels' template names; the two
// team values are hidden while the game is away, the member's words are not.
TEST_F(StatusTimerTest, ShowsEachValueInTheLabelOfItsRow) {
    struct Case {
        std::string_view label;
        std::string_view shown;
        bool hiddenWhileTheGameIsAway;
    };
    const Case cases[] = {
        {"标签25", "12345", true},
        {"标签22", "678", true},
        {"标签26", "善变", false},
        {"标签35", "有", false},
    };
    StartLaidOutGame();
    trainer::state.CharacterPersonality = 9;
    trainer::state.CharacterSkillFlag = 1;
    Tick();
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(ByName(c.label)), c.shown) << c.label;
    }
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    for (const Case& c : cases) {
        EXPECT_EQ(State(ByName(c.label)).visible, !c.hiddenWhileTheGameIsAway) << c.label;
        EXPECT_EQ(Shown(ByName(c.label)), c.shown) << c.label << " keeps its caption";
    }
}

TEST_F(StatusTimerTest, FollowsTheGameAwayAndBack) {
    StartLaidOutGame();
    Tick();
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    EXPECT_EQ(Title(), "游戏未运行!");
    EXPECT_EQ(Shown(trainer::kMoneyLabel), "12345") << "hidden with its last caption";
    PokeInt(kMoney, 99);
    desktop.WindowOf(kGameWindow).visible = true;
    Tick();
    EXPECT_EQ(Title(), "轩辕五之一剑凌云山海情");
    EXPECT_TRUE(State(trainer::kMoneyLabel).visible);
    EXPECT_EQ(Shown(trainer::kMoneyLabel), "99");
}

TEST_F(StatusTimerTest, AFoundWindowWhoseProcessCannotBeReadShowsMinusOne) {
    StartGame();
    desktop.failReads = true;
    Tick();
    EXPECT_EQ(Title(), "轩辕五之一剑凌云山海情");
    EXPECT_EQ(Shown(trainer::kMoneyLabel), "-1");
    EXPECT_EQ(Shown(trainer::kTurnExpLabel), "-1");
    EXPECT_EQ(trainer::state.EncounterRootPtr, -1);
    EXPECT_EQ(trainer::state.EncounterObjectPtr, -1);
}

// The ten personality values and their words, as the game's tables give them.
struct PersonalityWord {
    std::int32_t value;
    std::string_view word;
};

class PersonalityWordTest : public StatusTimerTest,
                            public ::testing::WithParamInterface<PersonalityWord> {};

INSTANTIATE_TEST_SUITE_P(AllWords, PersonalityWordTest,
                         ::testing::Values(PersonalityWord{0, "温柔"}, PersonalityWord{1, "情义"},
                                           PersonalityWord{2, "热血"}, PersonalityWord{3, "高傲"},
                                           PersonalityWord{4, "胆小"}, PersonalityWord{5, "冷静"},
                                           PersonalityWord{6, "狡猾"}, PersonalityWord{7, "勇猛"},
                                           PersonalityWord{8, "愚钝"}, PersonalityWord{9, "善变"}),
                         [](const auto& info) {
                             return "Value" + std::to_string(info.param.value);
                         });

// The tick shows the value's word, and the list's item of that word writes the
// value: item N of 组合框2 is the word of value N - 1.
TEST_P(PersonalityWordTest, TheWordShownAndTheListItemWrittenAgree) {
    const PersonalityWord& p = GetParam();
    StartLaidOutGame();
    trainer::state.CharacterPersonality = p.value;
    Tick();
    EXPECT_EQ(Shown(ByName("标签26")), p.word);

    platform::memory::ChooseItem(trainer::kCharacterList, 1);
    platform::memory::ChooseItem(ByName("组合框2"), p.value + 1);
    EXPECT_EQ(Shown(ByName("组合框2")), p.word);
    EXPECT_EQ(Peek(ItemRecord(1) + 0x24, 1), (Bytes{static_cast<std::uint8_t>(p.value)}));
}

// A value outside 0 to 9 has no word: the label keeps what it showed, and
// shows nothing before any word was set.
TEST_F(StatusTimerTest, KeepsTheLastWordForValuesOutsideZeroToNine) {
    StartLaidOutGame();
    trainer::state.CharacterPersonality = -1;
    Tick();
    EXPECT_EQ(Shown(trainer::kPersonalityLabel), "");
    for (const std::int32_t personality : {-1, 10, 256, 265, -32768}) {
        trainer::state.CharacterPersonality = 3;
        Tick();
        trainer::state.CharacterPersonality = personality;
        Tick();
        EXPECT_EQ(Shown(trainer::kPersonalityLabel), "高傲") << personality;
    }
}

TEST_F(StatusTimerTest, ShowsTheSpecialSkillForFlagsOneAndTwo) {
    struct Case {
        std::int32_t flag;
        std::string_view shown;
    };
    const Case cases[] = {{1, "有"}, {2, "有"}, {3, "无"}, {0, "无"}, {-1, "无"}, {257, "无"}};
    StartLaidOutGame();
    for (const Case& c : cases) {
        trainer::state.CharacterSkillFlag = c.flag;
        Tick();
        EXPECT_EQ(Shown(trainer::kSpecialSkillLabel), c.shown) << c.flag;
    }
}

// Each radio box, by template name, and the mode it applies on the next tick.
TEST_F(StatusTimerTest, EachRadioBoxAppliesItsMode) {
    struct Case {
        std::string_view radio;
        std::string_view mode;
        Bytes firstSiteAfter;
        Bytes secondSiteAfter;
        std::int32_t counterAfter;
    };
    const Case cases[] = {
        {"单选框1", "不碰", kNops, kNops, 100},
        {"单选框2", "碰", kFirstCode, kSecondCode, 600},
        {"单选框3", "正常", kFirstCode, kSecondCode, 100},
    };
    StartLaidOutGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each site holds the other form, so that any write to it shows.
        desktop.Poke(kGamePid, kFirstPatchSite, c.firstSiteAfter == kNops ? kFirstCode : kNops);
        desktop.Poke(kGamePid, kSecondPatchSite, c.secondSiteAfter == kNops ? kSecondCode : kNops);
        PokeInt(kCounter, 100);
        SelectRadio(ByName(c.radio));
        Tick();
        EXPECT_EQ(Peek(kFirstPatchSite, 3), c.firstSiteAfter);
        EXPECT_EQ(Peek(kSecondPatchSite, 3), c.secondSiteAfter);
        EXPECT_EQ(Peek(kCounter, 4), LittleEndian(c.counterAfter, 4));
    }
}

TEST_F(StatusTimerTest, ModeNoEncountersPatchesBothSitesFirstSiteFirst) {
    StartLaidOutGame();
    SelectRadio(trainer::kNoEncountersRadio);
    Tick();
    EXPECT_EQ(Peek(kFirstPatchSite, 3), kNops);
    EXPECT_EQ(Peek(kSecondPatchSite, 3), kNops);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].args[1], kFirstPatchSite);
    EXPECT_EQ(writes[1].args[1], kSecondPatchSite);
    EXPECT_EQ(Peek(kCounter, 4), LittleEndian(1000, 4)) << "the counter is left alone";
}

TEST_F(StatusTimerTest, ModeNormalPutsTheGameCodeBack) {
    StartLaidOutGame();
    SelectRadio(trainer::kNoEncountersRadio);
    Tick();
    SelectRadio(trainer::kNormalEncountersRadio);
    Tick();
    EXPECT_EQ(Peek(kFirstPatchSite, 3), kFirstCode);
    EXPECT_EQ(Peek(kSecondPatchSite, 3), kSecondCode);
    EXPECT_EQ(Peek(kCounter, 4), LittleEndian(1000, 4));
}

TEST_F(StatusTimerTest, NoEncountersWinsWhenTwoBoxesReportSelected) {
    StartLaidOutGame();
    State(trainer::kNoEncountersRadio).checkState = 1;
    State(trainer::kEncountersRadio).checkState = 1;
    PokeInt(kCounter, 2);
    Tick();
    EXPECT_EQ(Peek(kFirstPatchSite, 3), kNops);
    EXPECT_EQ(Peek(kCounter, 4), LittleEndian(2, 4)) << "the counter rule did not run";
}

TEST_F(StatusTimerTest, ASwitchMadeWhileTheGameIsAwayActsWhenItIsFoundAgain) {
    StartLaidOutGame();
    SelectRadio(trainer::kNoEncountersRadio);
    Tick();
    desktop.WindowOf(kGameWindow).visible = false;
    SelectRadio(trainer::kNormalEncountersRadio);
    Tick();
    EXPECT_EQ(Peek(kFirstPatchSite, 3), kNops);
    desktop.WindowOf(kGameWindow).visible = true;
    Tick();
    EXPECT_EQ(Peek(kFirstPatchSite, 3), kFirstCode);
}

// Mode "碰": a counter from 2 to 0x600 becomes 600 (two bytes), and the game's
// code is put back whatever the rule did.
TEST_F(StatusTimerTest, ModeEncountersRunsTheCounterRule) {
    struct Case {
        std::int32_t counter;
        bool written;
    };
    const Case cases[] = {{1, false},       {2, true},    {600, true}, {1536, true},
                          {1537, false},    {-3, false},  {0, false},  {0x7FFFFFFF, false},
                          {0x10005, false}, {0x600, true}};
    StartLaidOutGame();
    SelectRadio(trainer::kEncountersRadio);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        PokeInt(kCounter, c.counter);
        desktop.Poke(kGamePid, kFirstPatchSite, kNops);
        desktop.Poke(kGamePid, kSecondPatchSite, kNops);
        desktop.ClearCalls();
        Tick();
        const Bytes expected = c.written
                                   ? Bytes{0x58, 0x02, Peek(kCounter, 4)[2], Peek(kCounter, 4)[3]}
                                   : LittleEndian(c.counter, 4);
        EXPECT_EQ(Peek(kCounter, 4), expected);
        EXPECT_EQ(WritesAt(kCounter).size(), c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_EQ(WritesAt(kCounter)[0].args[2], 2) << "a two-byte write";
        }
        EXPECT_EQ(Peek(kFirstPatchSite, 3), kFirstCode);
        EXPECT_EQ(Peek(kSecondPatchSite, 3), kSecondCode);
    }
}

// A failed pointer read gives -1, so the counter is then looked for at
// -1 + 0x50; a counter that cannot be read is never written.
TEST_F(StatusTimerTest, CounterRuleWritesNothingWhenTheCounterCannotBeRead) {
    struct Step {
        std::string_view name;
        std::optional<std::int32_t> pokeRoot;
        process::Address counterReadAt;
    };
    const Step steps[] = {{"RootPointerFails", std::nullopt, 0x4F},
                          {"ObjectPointerFails", 0x00510000, 0x4F},
                          {"CounterUnmapped", 0x00500000, kCounter - 0x1000}};
    StartGame();
    PokeInt(0x00500000, static_cast<std::int32_t>(kCounter - 0x1000 - 0x50));
    SelectRadio(trainer::kEncountersRadio);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pokeRoot) {
            PokeInt(kRoot, *step.pokeRoot);
            desktop.readFails = nullptr;
        } else {
            desktop.readFails = [](process::Address address) { return address == kRoot; };
        }
        desktop.ClearCalls();
        Tick();
        std::vector<process::Address> reads;
        for (const fake::Call& call : desktop.CallsTo("ReadProcessMemory")) {
            reads.push_back(static_cast<process::Address>(call.args[1]));
        }
        // The first failed read gives -1, which passes; the second ends the rule.
        EXPECT_EQ(std::count(reads.begin(), reads.end(), step.counterReadAt), 2);
        EXPECT_TRUE(WritesAt(step.counterReadAt).empty());
        EXPECT_EQ(Peek(kFirstPatchSite, 3), kFirstCode);
    }
    desktop.readFails = nullptr;
}

// The game may change the counter between the two reads; a second read that
// fails gives -1, which never leads to the write.
TEST_F(StatusTimerTest, CounterRuleNeedsBothReads) {
    struct Case {
        std::string_view name;
        int failingRead; // of the counter, counted from 1; 0 for none
        bool written;
    };
    const Case cases[] = {
        {"BothReadsSucceed", 0, true}, {"FirstReadFails", 1, true}, {"SecondReadFails", 2, false}};
    StartLaidOutGame();
    SelectRadio(trainer::kEncountersRadio);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PokeInt(kCounter, 100);
        int counterReads = 0;
        desktop.readFails = [&](process::Address address) {
            return address == kCounter && ++counterReads == c.failingRead;
        };
        desktop.ClearCalls();
        Tick();
        EXPECT_EQ(counterReads, 2);
        EXPECT_EQ(WritesAt(kCounter).size(), c.written ? 1u : 0u);
    }
    desktop.readFails = nullptr;
}

// A process that merely has "Swd5" in a window title is not the game: its
// memory at the code sites is left as it is, and so is its counter.
TEST_F(StatusTimerTest, LeavesAProcessAloneWhoseSitesHoldOtherBytes) {
    StartLaidOutGame();
    PokeInt(kCounter, 100);
    desktop.Poke(kGamePid, kSecondPatchSite, {0x12, 0x34, 0x56});
    for (const ControlId radio : {trainer::kNoEncountersRadio, trainer::kEncountersRadio,
                                  trainer::kNormalEncountersRadio}) {
        SelectRadio(radio);
        desktop.ClearCalls();
        Tick();
        EXPECT_TRUE(Writes().empty()) << State(radio).row->name;
    }
    EXPECT_EQ(Peek(kCounter, 4), LittleEndian(100, 4));
}

} // namespace
} // namespace trainer_test
