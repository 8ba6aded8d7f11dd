// The window template against the window's control table, start-up, and the
// restore of the game's code on close.
#include "platform/text.h"
#include "tests/trainer_fixture.h"
#include "trainer/encounter_code.h"

#include <gmock/gmock.h>

#include <tuple>
#include <vector>

namespace trainer_test {
namespace {

using platform::ControlType;
using enum platform::ControlType;
using ::testing::ElementsAre;

// The rows count from 0 here, while the table below numbers them from 1.
const auto& Rows() {
    return trainer::MainWindow.controls;
}

// One row of the window's control table: its number in the template (row 1 on
// top), name, type, place, caption or text field, list items, look, timer
// period and the handler its event runs.
struct TableRow {
    // Row N of the template sits at index N - 1 of Rows(). The table starts at 2 because row 1 is
    // checked on its own.
    int number;
    std::string_view name;
    ControlType type;
    platform::Rect rect;
    std::string_view caption;
    // Filled for combo boxes and empty for the other types. The first item is the placeholder and
    // repeats the caption, so real choices start at item 1.
    std::vector<std::string_view> items;
    platform::Look look;
    std::int32_t interval;
    // nullptr for labels, radio boxes and edit boxes. Buttons, combo boxes and the timer have a
    // handler.
    platform::Handler handler;
};

// clang-format off
const TableRow kControlTable[] = {
    {2, "单选框3", RadioBox, {163, 328, 45, 15}, "正常", {}, {}, 0, nullptr},
    {3, "单选框2", RadioBox, {125, 328, 32, 15}, "碰", {}, {}, 0, nullptr},
    {4, "单选框1", RadioBox, {80, 328, 45, 15}, "不碰", {}, {}, 0, nullptr},
    {5, "标签23", Label, {4, 328, 68, 15}, "碰怪（踩雷）", {}, {}, 0, nullptr},
    {6, "标签28", Label, {136, 208, 72, 72}, "注2：修改数据最好别超过32000，否则变负数!如果数据没变化，重选角色", {}, {.wraps = true, .redText = true}, 0, nullptr},
    {7, "标签22", Label, {64, 288, 55, 15}, "", {}, {.rightAligned = true}, 0, nullptr},
    {8, "按钮3", Button, {176, 289, 32, 14}, "修改", {}, {}, 0, trainer::WriteTurnExp},
    {9, "编辑框11", EditBox, {120, 288, 56, 15}, "", {}, {}, 0, nullptr},
    {10, "标签21", Label, {4, 288, 56, 15}, "回合经验", {}, {}, 0, nullptr},
    {11, "标签17", Label, {107, 32, 112, 32}, "注1：等级不可超过99，否则游戏非法!", {}, {.wraps = true, .redText = true, .songTypeface12 = true}, 0, nullptr},
    {12, "标签19", Label, {136, 8, 72, 20}, "", {}, {.rightAligned = true}, 0, nullptr},
    {13, "组合框4", ComboBox, {72, 210, 61, 20}, "选择", {"选择", "有", "无"}, {}, 0, trainer::SetSpecialSkill},
    {14, "按钮9", Button, {176, 305, 32, 16}, "修改", {}, {}, 0, trainer::WriteMoney},
    {15, "按钮10", Button, {136, 192, 32, 14}, "修改", {}, {}, 0, trainer::WriteNextLevelExp},
    {16, "按钮12", Button, {136, 176, 32, 14}, "修改", {}, {}, 0, trainer::WriteTeamMorale},
    {17, "按钮13", Button, {136, 160, 32, 14}, "修改", {}, {}, 0, trainer::WriteInitialMorale},
    {18, "按钮15", Button, {176, 137, 32, 13}, "修改", {}, {}, 0, trainer::WriteCriticalRate},
    {19, "按钮16", Button, {176, 121, 32, 13}, "修改", {}, {}, 0, trainer::WriteEvasion},
    {20, "组合框3", ComboBox, {72, 234, 61, 20}, "选择", {"选择", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {}, 0, trainer::SetYinYang},
    {21, "按钮5", Button, {176, 105, 32, 13}, "修改", {}, {}, 0, trainer::WriteHitRate},
    {22, "按钮6", Button, {72, 137, 32, 13}, "修改", {}, {}, 0, trainer::WriteSpeed},
    {23, "按钮7", Button, {72, 121, 32, 13}, "修改", {}, {}, 0, trainer::WriteDefense},
    {24, "按钮8", Button, {72, 105, 32, 13}, "修改", {}, {}, 0, trainer::WriteAttack},
    {25, "按钮4", Button, {176, 81, 32, 13}, "修改", {}, {}, 0, trainer::WriteStaminaOrSpirit},
    {26, "按钮2", Button, {176, 65, 32, 13}, "修改", {}, {}, 0, trainer::WriteHitPoints},
    {27, "按钮1", Button, {72, 40, 32, 15}, "修改", {}, {}, 0, trainer::WriteLevel},
    {28, "编辑框10", EditBox, {136, 136, 40, 13}, "", {}, {}, 0, nullptr},
    {29, "标签35", Label, {40, 208, 24, 22}, "", {}, {.rightAligned = true}, 0, nullptr},
    {30, "标签34", Label, {4, 208, 24, 22}, "绝技", {}, {}, 0, nullptr},
    {31, "标签32", Label, {92, 12, 36, 15}, "总经验", {}, {}, 0, nullptr},
    {32, "标签26", Label, {40, 256, 24, 22}, "", {}, {.rightAligned = true}, 0, nullptr},
    {33, "组合框2", ComboBox, {72, 258, 61, 20}, "选择", {"选择", "温柔", "情义", "热血", "高傲", "胆小", "冷静", "狡猾", "勇猛", "愚钝", "善变"}, {}, 0, trainer::SetPersonality},
    {34, "标签1", Label, {4, 8, 24, 22}, "角色", {}, {}, 0, nullptr},
    {35, "组合框1", ComboBox, {32, 9, 58, 15}, "选  择", {"选  择", "陆承轩", "夏  柔", "  福  ", "莫  耶", "临  月", "寒  洛", "子大暑", "麦  星", "卡洛洛", "骨  旋", "符  验", "海大胖", "阿迭多", "少  微", "坎瑟儿"}, {}, 0, trainer::ShowCharacter},
    {36, "标签25", Label, {64, 304, 55, 15}, "", {}, {.rightAligned = true}, 0, nullptr},
    {37, "标签27", Label, {40, 232, 24, 22}, "", {}, {.rightAligned = true}, 0, nullptr},
    {38, "标签20", Label, {32, 80, 85, 13}, "", {}, {.rightAligned = true}, 0, nullptr},
    {39, "标签18", Label, {32, 64, 85, 13}, "", {}, {.rightAligned = true}, 0, nullptr},
    {40, "时钟1", Timer, {8, -24, 24, 24}, "", {}, {}, 1000, trainer::RefreshGameStatus},
    {41, "编辑框15", EditBox, {120, 304, 56, 15}, "", {}, {}, 0, nullptr},
    {42, "标签16", Label, {4, 304, 56, 15}, "金    钱", {}, {}, 0, nullptr},
    {43, "编辑框14", EditBox, {72, 192, 60, 15}, "", {}, {}, 0, nullptr},
    {44, "编辑框13", EditBox, {72, 176, 60, 15}, "", {}, {}, 0, nullptr},
    {45, "编辑框9", EditBox, {72, 160, 60, 15}, "", {}, {}, 0, nullptr},
    {46, "编辑框5", EditBox, {136, 120, 40, 13}, "", {}, {}, 0, nullptr},
    {47, "编辑框6", EditBox, {136, 104, 40, 13}, "", {}, {}, 0, nullptr},
    {48, "编辑框7", EditBox, {32, 136, 40, 13}, "", {}, {}, 0, nullptr},
    {49, "编辑框8", EditBox, {32, 120, 40, 13}, "", {}, {}, 0, nullptr},
    {50, "编辑框3", EditBox, {32, 104, 40, 13}, "", {}, {}, 0, nullptr},
    {51, "编辑框4", EditBox, {120, 80, 56, 16}, "", {}, {}, 0, nullptr},
    {52, "编辑框2", EditBox, {120, 64, 56, 16}, "", {}, {}, 0, nullptr},
    {53, "编辑框1", EditBox, {32, 40, 40, 13}, "", {}, {}, 0, nullptr},
    {54, "标签15", Label, {4, 192, 56, 15}, "下一级Exp", {}, {}, 0, nullptr},
    {55, "标签14", Label, {4, 176, 48, 15}, "队伍气势", {}, {}, 0, nullptr},
    {56, "标签13", Label, {4, 160, 48, 15}, "气势初值", {}, {}, 0, nullptr},
    {57, "标签12", Label, {4, 256, 24, 22}, "个性", {}, {}, 0, nullptr},
    {58, "标签11", Label, {4, 232, 24, 22}, "阴阳", {}, {}, 0, nullptr},
    {59, "标签10", Label, {108, 136, 24, 15}, "暴击", {}, {}, 0, nullptr},
    {60, "标签9", Label, {108, 120, 24, 15}, "回避", {}, {}, 0, nullptr},
    {61, "标签8", Label, {108, 104, 24, 15}, "命中", {}, {}, 0, nullptr},
    {62, "标签7", Label, {4, 136, 24, 15}, "速度", {}, {}, 0, nullptr},
    {63, "标签6", Label, {4, 120, 24, 15}, "防御", {}, {}, 0, nullptr},
    {64, "标签5", Label, {4, 80, 24, 15}, "体力", {}, {}, 0, nullptr},
    {65, "标签4", Label, {4, 104, 24, 15}, "攻击", {}, {}, 0, nullptr},
    {66, "标签3", Label, {4, 64, 24, 15}, "生命", {}, {}, 0, nullptr},
    {67, "标签2", Label, {4, 40, 24, 15}, "等级", {}, {}, 0, nullptr},
};
// clang-format on

auto RectOf(const platform::Rect& r) {
    // Turns the rectangle into a tuple, which can be compared in one step and which a failing
    // check prints number by number.
    return std::tuple(r.left, r.top, r.width, r.height);
}
// Does the same for the four look flags. A flag that a table row does not name has its default
// value, so an extra flag in the template fails the comparison too.
auto LookOf(const platform::Look& l) {
    return std::tuple(l.wraps, l.rightAligned, l.redText, l.songTypeface12);
}

TEST(MainWindowTemplate, HoldsTheControlTableRowByRow) {
    // The table's 66 rows, 2 to 67, and the separately checked row 1 make 67. This has to be an
    // ASSERT, since the loop below indexes up to 66 and a shorter template would be read past its
    // end.
    ASSERT_EQ(Rows().size(), 67u);
    // Row 1 is the author's contact, whose address the build fills in.
    EXPECT_EQ(Rows()[0].name, "标签29");
    EXPECT_EQ(Rows()[0].type, Label);
    EXPECT_TRUE(Rows()[0].caption.starts_with("Email:"));
    EXPECT_EQ(Rows()[0].handler, nullptr);
    for (const TableRow& want : kControlTable) {
        // Rows are matched by position and not looked up by name, so two swapped rows fail even if
        // each is right in itself.
        const platform::ControlTemplate& row = Rows()[static_cast<std::size_t>(want.number - 1)];
        SCOPED_TRACE("row " + std::to_string(want.number) + " " + std::string(want.name));
        EXPECT_EQ(row.name, want.name);
        EXPECT_EQ(row.type, want.type);
        EXPECT_EQ(RectOf(row.rect), RectOf(want.rect));
        EXPECT_EQ(row.caption, want.caption);
        // The items are copied into a vector to compare number, order and text at once. Order
        // matters because the list handlers work from the item's index.
        EXPECT_EQ(std::vector(row.items.begin(), row.items.end()), want.items);
        EXPECT_EQ(LookOf(row.look), LookOf(want.look));
        EXPECT_EQ(row.interval, want.interval);
        // Compares function addresses, so a button wired to another field's writer fails here
        // although it looks right on screen.
        EXPECT_EQ(row.handler, want.handler);
    }
}

TEST(MainWindowTemplate, IsOneWindowOf220By402WithAnEmptyTitle) {
    EXPECT_EQ(trainer::MainWindow.width, 220);
    EXPECT_EQ(trainer::MainWindow.height, 402);
    EXPECT_EQ(trainer::MainWindow.title, "");
    EXPECT_EQ(trainer::MainWindow.created, trainer::InitMainWindow);
    // This is where the restore is attached to the window; the RestoreTest cases below run it by
    // closing the window.
    EXPECT_EQ(trainer::MainWindow.destroyed, trainer::RestoreCodeAndExit);
}

using StartUpTest = TrainerTest;

// The fixture has already started the program when the body begins, so the test just reads the log
// that the start left behind.
TEST_F(StartUpTest, RunsInOrderAndMakesTheWindowTopmostBeforeShowingIt) {
    const auto& log = platform::memory::Window().log;
    std::vector<std::string> milestones;
    for (const std::string& entry : log) {
        // The 67 control entries are left out here so that the list below can name the remaining
        // steps exactly; their order is checked separately.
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
    // The list already exists at this point, and its release hangs on this registration. The
    // restore cases check that it is gone after closing.
    EXPECT_EQ(platform::memory::Window().exitRoutine, process::FreeWindowList);
    EXPECT_TRUE(desktop.Calls().empty()) << "nothing touches the game before the first tick";
}

// No tick has run yet, so the window must show nothing but what its template gives it.
TEST_F(StartUpTest, OpensWithEmptyTitleValuesAndNoChoice) {
    EXPECT_EQ(Title(), "");
    for (const auto& control : platform::memory::Window().controls) {
        SCOPED_TRACE(control.row->name);
        EXPECT_EQ(control.visible, control.row->type != ControlType::Timer);
        EXPECT_EQ(control.checkState, 0);
        // -1 means that no item is selected, which is different from item 0, the placeholder.
        EXPECT_EQ(control.currentSelection, -1);
        if (control.row->type == ControlType::EditBox) {
            EXPECT_EQ(control.text, "");
        }
    }
    // With no item selected, this text comes from the row's caption, which has the same wording as
    // item 0.
    EXPECT_EQ(Shown(trainer::kCharacterList), "选  择");
}

// The restore on close, with the check that the sites hold the game's code.
struct RestoreCase {
    std::string_view name;
    bool gameRuns;
    Bytes firstSiteHolds;
    Bytes secondSiteHolds;
    // Whether the trainer has had a tick to find the game before the window closes.
    bool tickFirst;
    Bytes firstSiteAfter;
    Bytes secondSiteAfter;
};

class RestoreTest : public TrainerTest, public ::testing::WithParamInterface<RestoreCase> {};

// Both sites are judged together: the restore goes ahead if each holds either the NOPs or its own
// code. With 12 34 56 at the first site and NOPs at the second, neither site is changed, so the
// second keeps its NOPs.
TEST_P(RestoreTest, PutsTheGameCodeBackOnlyWhereTheGameCodeIs) {
    const RestoreCase& c = GetParam();
    if (c.gameRuns) {
        StartGame();
        // The sites are filled before the tick, so the trainer meets these bytes from its first
        // look at the game.
        desktop.Poke(kGamePid, kFirstPatchSite, c.firstSiteHolds);
        desktop.Poke(kGamePid, kSecondPatchSite, c.secondSiteHolds);
    }
    if (c.tickFirst) {
        platform::memory::Tick();
    }
    // Drops the calls made by the tick, so that Writes() below covers the close alone.
    desktop.ClearCalls();
    EXPECT_EQ(platform::memory::CloseWindow(), 0);
    EXPECT_EQ(process::WindowList, nullptr) << "the exit routine released the list";
    // The program's end must be the last entry, after the restore and the exit routine have run.
    EXPECT_THAT(platform::memory::Window().log.back(), "EndProgram 0");
    if (c.gameRuns) {
        EXPECT_EQ(Peek(kFirstPatchSite, 3), c.firstSiteAfter);
        EXPECT_EQ(Peek(kSecondPatchSite, 3), c.secondSiteAfter);
    } else {
        // Without a game there is no memory to compare, so the check is that the close wrote
        // nothing at all.
        EXPECT_TRUE(Writes().empty());
    }
}

// Matches neither the NOPs nor the game's code at either site. It has three bytes, the length the
// test compares.
const Bytes kOther = {0x12, 0x34, 0x56};

// BeforeTheFirstTick keeps its NOPs although the game runs, because the trainer has not found the
// process yet. OneSitePatched shows that a site already holding its code does not stop the other
// from being restored.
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

// The text is a heading with up to two parts after it. The code part appears when the code is not
// 0, so -1 is shown, and the message part when the message is not empty. The heading and the code
// part each end in a blank line, so the text still ends in one when no message follows.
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
