// The window template, start-up and the restore of the game's code on close.
#include "platform/text.h"
#include "tests/trainer_fixture.h"
#include "trainer/encounter_code.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace trainer_test {
namespace {

using platform::ControlType;
using ::testing::ElementsAre;

const auto& Rows() {
    return trainer::MainWindow.controls;
}

TEST(MainWindowTemplate, HoldsSixtySevenControlsOfTheRightKinds) {
    std::map<ControlType, int> counts;
    std::set<std::string_view> names;
    for (const auto& row : Rows()) {
        ++counts[row.type];
        EXPECT_TRUE(names.insert(row.name).second) << "duplicate name " << row.name;
    }
    EXPECT_EQ(Rows().size(), 67u);
    EXPECT_EQ(counts[ControlType::Label], 31);
    EXPECT_EQ(counts[ControlType::EditBox], 14);
    EXPECT_EQ(counts[ControlType::Button], 14);
    EXPECT_EQ(counts[ControlType::RadioBox], 3);
    EXPECT_EQ(counts[ControlType::ComboBox], 4);
    EXPECT_EQ(counts[ControlType::Timer], 1);
    EXPECT_EQ(trainer::MainWindow.width, 220);
    EXPECT_EQ(trainer::MainWindow.height, 402);
    EXPECT_EQ(trainer::MainWindow.title, "");
}

TEST(MainWindowTemplate, NamesFollowTheirTypeWord) {
    const std::map<ControlType, std::string_view> typeWord = {
        {ControlType::Label, "标签"},      {ControlType::EditBox, "编辑框"},
        {ControlType::Button, "按钮"},     {ControlType::RadioBox, "单选框"},
        {ControlType::ComboBox, "组合框"}, {ControlType::Timer, "时钟"}};
    for (const auto& row : Rows()) {
        EXPECT_TRUE(row.name.starts_with(typeWord.at(row.type))) << row.name;
    }
}

// Each button writes the field of the edit box on its row.
TEST(MainWindowTemplate, BindsEveryEventToItsHandler) {
    struct Binding {
        std::string_view control;
        platform::Handler handler;
    };
    const Binding bindings[] = {
        {"按钮1", trainer::WriteLevel},           {"按钮2", trainer::WriteHitPoints},
        {"按钮4", trainer::WriteStaminaOrSpirit}, {"按钮8", trainer::WriteAttack},
        {"按钮5", trainer::WriteHitRate},         {"按钮7", trainer::WriteDefense},
        {"按钮16", trainer::WriteEvasion},        {"按钮6", trainer::WriteSpeed},
        {"按钮15", trainer::WriteCriticalRate},   {"按钮13", trainer::WriteInitialMorale},
        {"按钮12", trainer::WriteTeamMorale},     {"按钮10", trainer::WriteNextLevelExp},
        {"按钮3", trainer::WriteTurnExp},         {"按钮9", trainer::WriteMoney},
        {"组合框1", trainer::ShowCharacter},      {"组合框2", trainer::SetPersonality},
        {"组合框3", trainer::SetYinYang},         {"组合框4", trainer::SetSpecialSkill},
        {"时钟1", trainer::RefreshGameStatus},
    };
    std::set<std::string_view> bound;
    for (const Binding& binding : bindings) {
        bound.insert(binding.control);
    }
    for (const auto& row : Rows()) {
        if (!bound.contains(row.name)) {
            EXPECT_EQ(row.handler, nullptr) << row.name;
        }
        if (row.type == ControlType::Button) {
            EXPECT_EQ(row.caption, "修改") << row.name;
        }
    }
    for (const Binding& binding : bindings) {
        SCOPED_TRACE(binding.control);
        const auto& row = Rows()[ByName(binding.control).index];
        EXPECT_EQ(row.handler, binding.handler);
    }
    EXPECT_EQ(trainer::MainWindow.created, trainer::InitMainWindow);
    EXPECT_EQ(trainer::MainWindow.destroyed, trainer::RestoreCodeAndExit);
}

TEST(MainWindowTemplate, CombosShowTheirPlaceholderAndListItemsInOrder) {
    struct Case {
        std::string_view combo;
        std::size_t items;
        std::string_view placeholder;
        std::string_view last;
    };
    const Case cases[] = {{"组合框1", 16, "选  择", "坎瑟儿"},
                          {"组合框2", 11, "选择", "善变"},
                          {"组合框3", 22, "选择", "10"},
                          {"组合框4", 3, "选择", "无"}};
    for (const Case& c : cases) {
        const auto& row = Rows()[ByName(c.combo).index];
        ASSERT_EQ(row.items.size(), c.items) << c.combo;
        EXPECT_EQ(row.items.front(), c.placeholder);
        EXPECT_EQ(row.caption, c.placeholder);
        EXPECT_EQ(row.items.back(), c.last);
    }
    const auto& yinYang = Rows()[trainer::Control("组合框3").index].items;
    for (std::size_t item = 1; item < yinYang.size(); ++item) {
        EXPECT_EQ(yinYang[item], platform::ToText(static_cast<std::int32_t>(item) - 11));
    }
}

TEST(MainWindowTemplate, ValueLabelsStartEmptyAndRightAligned) {
    for (std::string_view name :
         {"标签18", "标签19", "标签20", "标签22", "标签25", "标签26", "标签27", "标签35"}) {
        const auto& row = Rows()[ByName(name).index];
        EXPECT_EQ(row.caption, "") << name;
        EXPECT_TRUE(row.look.rightAligned) << name;
    }
    const auto& timer = Rows()[trainer::Control("时钟1").index];
    EXPECT_EQ(timer.interval, 1000);
    EXPECT_TRUE(Rows()[trainer::Control("标签17").index].look.songTypeface12);
    EXPECT_TRUE(Rows()[trainer::Control("标签28").index].look.redText);
    EXPECT_TRUE(Rows()[0].caption.starts_with("Email:"));
}

using StartUpTest = TrainerTest;

TEST_F(StartUpTest, RunsInOrderAndMakesTheWindowTopmostBeforeShowingIt) {
    const auto& log = platform::memory::Window().log;
    std::vector<std::string> milestones;
    for (const std::string& entry : log) {
        if (!entry.starts_with("CreateControl")) {
            milestones.push_back(entry);
        }
    }
    EXPECT_THAT(milestones,
                ElementsAre("InitRuntime", "RegisterExitRoutine", "CreateWindow", "ShowControls",
                            "Created", "AlwaysOnTop 1", "ShowWindow", "RunMessageLoop"));
    // Controls are created from the last row to the first.
    ASSERT_EQ(log[3], "CreateControl 标签2");
    EXPECT_EQ(log[3 + 66], "CreateControl 标签29");
    EXPECT_NE(process::WindowList, nullptr);
    EXPECT_EQ(platform::memory::Window().exitRoutine, process::FreeWindowList);
    EXPECT_TRUE(desktop.Calls().empty()) << "nothing touches the game before the first tick";
}

TEST_F(StartUpTest, OpensWithEmptyTitleValuesAndNoChoice) {
    EXPECT_EQ(Title(), "");
    for (const auto& control : platform::memory::Window().controls) {
        SCOPED_TRACE(control.row->name);
        EXPECT_EQ(control.visible, control.row->type != ControlType::Timer);
        EXPECT_EQ(control.checkState, 0);
        EXPECT_EQ(control.currentSelection, -1);
        if (control.row->type == ControlType::EditBox) {
            EXPECT_EQ(control.text, "");
        }
    }
    EXPECT_EQ(Shown(Control("组合框1")), "选  择");
}

// The restore on close, with the check that the sites hold the game's code.
struct RestoreCase {
    std::string_view name;
    bool gameRuns;
    Bytes firstSiteHolds;
    Bytes secondSiteHolds;
    bool tickFirst;
    Bytes firstSiteAfter;
    Bytes secondSiteAfter;
};

class RestoreTest : public TrainerTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, PutsTheGameCodeBackOnlyWhereTheGameCodeIs) {
    const RestoreCase& c = GetParam();
    if (c.gameRuns) {
        StartGame();
        desktop.Poke(kGamePid, kFirstSite, c.firstSiteHolds);
        desktop.Poke(kGamePid, kSecondSite, c.secondSiteHolds);
    }
    if (c.tickFirst) {
        platform::memory::Tick();
    }
    desktop.ClearCalls();
    EXPECT_EQ(platform::memory::CloseWindow(), 0);
    EXPECT_EQ(process::WindowList, nullptr) << "the exit routine released the list";
    EXPECT_THAT(platform::memory::Window().log.back(), "EndProgram 0");
    if (c.gameRuns) {
        EXPECT_EQ(Peek(kFirstSite, 3), c.firstSiteAfter);
        EXPECT_EQ(Peek(kSecondSite, 3), c.secondSiteAfter);
    } else {
        EXPECT_TRUE(Writes().empty());
    }
}

const Bytes kFirstCode = {0x89, 0x46, 0x50};
const Bytes kSecondCode = {0x89, 0x6E, 0x50};
const Bytes kNops = {0x90, 0x90, 0x90};
const Bytes kOther = {0x12, 0x34, 0x56};

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreTest,
    ::testing::Values(
        RestoreCase{"BeforeTheFirstTick", true, kNops, kNops, false, kNops, kNops},
        RestoreCase{"GameNotRunning", false, {}, {}, true, {}, {}},
        RestoreCase{"PatchedGame", true, kNops, kNops, true, kFirstCode, kSecondCode},
        RestoreCase{"UnpatchedGame", true, kFirstCode, kSecondCode, true, kFirstCode, kSecondCode},
        RestoreCase{"OneSitePatched", true, kFirstCode, kNops, true, kFirstCode, kSecondCode},
        RestoreCase{"OtherBytesAtTheFirstSite", true, kOther, kNops, true, kOther, kNops},
        RestoreCase{"OtherBytesAtTheSecondSite", true, kNops, kOther, true, kNops, kOther}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FatalErrorText, LaysOutCodeAndMessage) {
    struct Case {
        std::int32_t code;
        std::string_view message;
        std::string_view text;
    };
    const Case cases[] = {
        {0, "载入启动窗口失败", "运行时出错!\r\n\r\n错误信息：载入启动窗口失败"},
        {6, "调用DLL命令后发现堆栈错误",
         "运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误"},
        {-1, "", "运行时出错!\r\n\r\n错误代码：-1\r\n\r\n"},
        {0, "", "运行时出错!\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FatalErrorText(c.code, c.message), c.text);
    }
}

} // namespace
} // namespace trainer_test
