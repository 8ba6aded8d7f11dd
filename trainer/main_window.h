/*
 * Describes the window as compile-time data and ties its buttons, lists and timer to their
 * handlers. Small constexpr builders fill the rows of kRows, MainWindow takes that table and adds
 * the handlers for creation and destruction, and Control turns a row's template name into an id
 * holding the row's index. Handlers use the named ids, so moving a row changes the ids at the next
 * build without edits elsewhere. The order of words in a list is not free in this way, because
 * handlers act on item numbers.
 */
#pragma once
// The trainer's one window, as its template: one row per control, in stacking
// order (row 1 on top). Building the window walks this table. Below it, each
// control that code touches gets a name that says what it shows or takes
// (kMoneyLabel, kLevelBox ...), made from its template name.
#include "platform/window.h"
#include "trainer/author_contact.h"
#include "trainer/handlers.h"
#include "trainer/memory_map.h"

#include <array>
#include <string_view>

namespace trainer {
namespace window_rows {

using platform::ControlTemplate;
using platform::ControlType;
using platform::Handler;
using platform::Look;
using platform::Rect;

// Flags not named keep their defaults. Designated initializers must follow the order in which Look
// declares its members.
inline constexpr Look kWraps{.wraps = true};
inline constexpr Look kRightAligned{.rightAligned = true};
inline constexpr Look kRedNote{.wraps = true, .redText = true};
inline constexpr Look kRedNoteSong12{.wraps = true, .redText = true, .songTypeface12 = true};

inline constexpr std::string_view kWriteCaption = "修改";

// Item 0 is the placeholder here and in the lists below. Item v selects entry v - 1 of the
// matching code table, so "有" is item 1 and writes kSpecialSkillCodes[0]; swapping words here
// without swapping codes would write the wrong bytes.
inline constexpr std::array<std::string_view, 3> kSpecialSkillItems = {"选择", "有", "无"};
// Item n shows n - 11: item 1 is -10, item 11 is 0 and item 21 is 10. The number is not parsed
// from the word; the bytes come from kYinYangCodes[n - 1].
inline constexpr std::array<std::string_view, 22> kYinYangItems = {
    "选择", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1",
    "0",    "1",   "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10"};
inline constexpr std::array<std::string_view, 11> kPersonalityItems = {
    "选择", "温柔", "情义", "热血", "高傲", "胆小", "冷静", "狡猾", "勇猛", "愚钝", "善变"};
// An item's position is the member number that indexes the address tables, so the order must match
// theirs: "夏  柔" is item 2 and loads field[2]. Too many names would not compile, but too few would
// leave empty items at the end.
inline constexpr std::array<std::string_view, kMemberCount + 1> kCharacterListItems = {
    "选  择", "陆承轩", "夏  柔", "  福  ", "莫  耶", "临  月", "寒  洛", "子大暑",
    "麦  星", "卡洛洛", "骨  旋", "符  验", "海大胖", "阿迭多", "少  微", "坎瑟儿"};

// The template is filled by position, so this and the builders below must keep to the member order
// of ControlTemplate: name, type, rectangle, caption, items, look, interval, handler.
constexpr ControlTemplate Label(std::string_view name, Rect rect, std::string_view caption,
                                Look look = {}) {
    return {name, ControlType::Label, rect, caption, {}, look, 0, nullptr};
}
constexpr ControlTemplate EditBox(std::string_view name, Rect rect) {
    return {name, ControlType::EditBox, rect, {}, {}, {}, 0, nullptr};
}
constexpr ControlTemplate Button(std::string_view name, Rect rect, Handler click) {
    return {name, ControlType::Button, rect, kWriteCaption, {}, {}, 0, click};
}
// Has no handler, so choosing one runs nothing at once; the status timer applies the encounter
// switch.
constexpr ControlTemplate RadioBox(std::string_view name, Rect rect, std::string_view caption) {
    return {name, ControlType::RadioBox, rect, caption, {}, {}, 0, nullptr};
}
constexpr ControlTemplate ComboBox(std::string_view name, Rect rect,
                                   std::span<const std::string_view> items, Handler chosen) {
    // The first item doubles as the caption, so the list must not be empty. The span does not own
    // the words, which is why they live in arrays of static storage.
    return {name, ControlType::ComboBox, rect, items[0], items, {}, 0, chosen};
}
// The one builder that sets an interval. Its row has top -24 and height 24, so the rectangle ends
// at the window's top edge and covers no other control.
constexpr ControlTemplate Timer(std::string_view name, Rect rect, std::int32_t interval,
                                Handler tick) {
    return {name, ControlType::Timer, rect, {}, {}, {}, interval, tick};
}

// clang-format off
inline constexpr std::array<ControlTemplate, 67> kRows = {
    Label("标签29", {4, 348, 204, 15}, kAuthorContactCaption),
    RadioBox("单选框3", {163, 328, 45, 15}, "正常"),
    RadioBox("单选框2", {125, 328, 32, 15}, "碰"),
    RadioBox("单选框1", {80, 328, 45, 15}, "不碰"),
    Label("标签23", {4, 328, 68, 15}, "碰怪（踩雷）"),
    Label("标签28", {136, 208, 72, 72}, "注2：修改数据最好别超过32000，否则变负数!如果数据没变化，重选角色", kRedNote),
    Label("标签22", {64, 288, 55, 15}, "", kRightAligned),
    Button("按钮3", {176, 289, 32, 14}, WriteTurnExp),
    EditBox("编辑框11", {120, 288, 56, 15}),
    Label("标签21", {4, 288, 56, 15}, "回合经验"),
    Label("标签17", {107, 32, 112, 32}, "注1：等级不可超过99，否则游戏非法!", kRedNoteSong12),
    Label("标签19", {136, 8, 72, 20}, "", kRightAligned),
    ComboBox("组合框4", {72, 210, 61, 20}, kSpecialSkillItems, SetSpecialSkill),
    Button("按钮9", {176, 305, 32, 16}, WriteMoney),
    Button("按钮10", {136, 192, 32, 14}, WriteNextLevelExp),
    Button("按钮12", {136, 176, 32, 14}, WriteTeamMorale),
    Button("按钮13", {136, 160, 32, 14}, WriteInitialMorale),
    Button("按钮15", {176, 137, 32, 13}, WriteCriticalRate),
    Button("按钮16", {176, 121, 32, 13}, WriteEvasion),
    ComboBox("组合框3", {72, 234, 61, 20}, kYinYangItems, SetYinYang),
    Button("按钮5", {176, 105, 32, 13}, WriteHitRate),
    Button("按钮6", {72, 137, 32, 13}, WriteSpeed),
    Button("按钮7", {72, 121, 32, 13}, WriteDefense),
    Button("按钮8", {72, 105, 32, 13}, WriteAttack),
    Button("按钮4", {176, 81, 32, 13}, WriteStaminaOrSpirit),
    Button("按钮2", {176, 65, 32, 13}, WriteHitPoints),
    Button("按钮1", {72, 40, 32, 15}, WriteLevel),
    EditBox("编辑框10", {136, 136, 40, 13}),
    Label("标签35", {40, 208, 24, 22}, "", kRightAligned),
    Label("标签34", {4, 208, 24, 22}, "绝技"),
    Label("标签32", {92, 12, 36, 15}, "总经验"),
    Label("标签26", {40, 256, 24, 22}, "", kRightAligned),
    ComboBox("组合框2", {72, 258, 61, 20}, kPersonalityItems, SetPersonality),
    Label("标签1", {4, 8, 24, 22}, "角色"),
    ComboBox("组合框1", {32, 9, 58, 15}, kCharacterListItems, ShowCharacter),
    Label("标签25", {64, 304, 55, 15}, "", kRightAligned),
    Label("标签27", {40, 232, 24, 22}, "", kRightAligned),
    Label("标签20", {32, 80, 85, 13}, "", kRightAligned),
    Label("标签18", {32, 64, 85, 13}, "", kRightAligned),
    Timer("时钟1", {8, -24, 24, 24}, 1000, RefreshGameStatus),
    EditBox("编辑框15", {120, 304, 56, 15}),
    Label("标签16", {4, 304, 56, 15}, "金    钱"),
    EditBox("编辑框14", {72, 192, 60, 15}),
    EditBox("编辑框13", {72, 176, 60, 15}),
    EditBox("编辑框9", {72, 160, 60, 15}),
    EditBox("编辑框5", {136, 120, 40, 13}),
    EditBox("编辑框6", {136, 104, 40, 13}),
    EditBox("编辑框7", {32, 136, 40, 13}),
    EditBox("编辑框8", {32, 120, 40, 13}),
    EditBox("编辑框3", {32, 104, 40, 13}),
    EditBox("编辑框4", {120, 80, 56, 16}),
    EditBox("编辑框2", {120, 64, 56, 16}),
    EditBox("编辑框1", {32, 40, 40, 13}),
    Label("标签15", {4, 192, 56, 15}, "下一级Exp"),
    Label("标签14", {4, 176, 48, 15}, "队伍气势"),
    Label("标签13", {4, 160, 48, 15}, "气势初值"),
    Label("标签12", {4, 256, 24, 22}, "个性"),
    Label("标签11", {4, 232, 24, 22}, "阴阳"),
    Label("标签10", {108, 136, 24, 15}, "暴击"),
    Label("标签9", {108, 120, 24, 15}, "回避"),
    Label("标签8", {108, 104, 24, 15}, "命中"),
    Label("标签7", {4, 136, 24, 15}, "速度"),
    Label("标签6", {4, 120, 24, 15}, "防御"),
    Label("标签5", {4, 80, 24, 15}, "体力"),
    Label("标签4", {4, 104, 24, 15}, "攻击"),
    Label("标签3", {4, 64, 24, 15}, "生命"),
    Label("标签2", {4, 40, 24, 15}, "等级"),
};
// clang-format on

} // namespace window_rows

// These two handlers belong to the window and not to a row. The lowest row ends at 348 + 15 = 363
// of the 402 height, which limits what can be added below it.
inline constexpr platform::WindowTemplate MainWindow = {
    .width = 220,
    .height = 402,
    .title = "",
    .controls = window_rows::kRows,
    .created = InitMainWindow,
    .destroyed = RestoreCodeAndExit,
};

// A control by the name its template row gives it; an unknown name does not compile.
consteval platform::ControlId Control(std::string_view name) {
    // The index is the id and counts from 0: "标签29" gives 0 and "单选框3" gives 1. The first match
    // wins, so a name used twice would hide the later row.
    for (std::size_t row = 0; row < window_rows::kRows.size(); ++row) {
        if (window_rows::kRows[row].name == name) {
            return {static_cast<std::uint16_t>(row)};
        }
    }
    // A throw cannot be part of a constant expression, so reaching it stops the build.
    throw "no control of that name";
}

// The controls that code touches, named by what they show or take, top of the
// window to bottom.
inline constexpr platform::ControlId kCharacterList = Control("组合框1");
// Display only: total experience has no edit box or button.
inline constexpr platform::ControlId kTotalExpLabel = Control("标签19");
// LoadMember fills this box and WriteLevel reads it back, so pressing the button without typing
// writes the loaded level again.
inline constexpr platform::ControlId kLevelBox = Control("编辑框1");
inline constexpr platform::ControlId kLevelButton = Control("按钮1");
inline constexpr platform::ControlId kHitPointsLabel = Control("标签18"); // current/maximum
// LoadMember shows hit points in the label and leaves this box alone, so a number typed for one
// member is still there after another is loaded.
inline constexpr platform::ControlId kHitPointsBox = Control("编辑框2");
inline constexpr platform::ControlId kHitPointsButton = Control("按钮2");
inline constexpr platform::ControlId kStaminaOrSpiritCaption = Control("标签5"); // "体力" or "灵力"
inline constexpr platform::ControlId kStaminaOrSpiritLabel = Control("标签20"); // current/maximum
// One box serves two fields: WriteStaminaOrSpirit picks the field with the same IsSpiritMember
// test that chose the caption.
inline constexpr platform::ControlId kStaminaOrSpiritBox = Control("编辑框4");
inline constexpr platform::ControlId kStaminaOrSpiritButton = Control("按钮4");
// This field is written as 16 bits and loaded back as signed, so a typed 40000 returns as 40000 -
// 65536 = -25536.
inline constexpr platform::ControlId kAttackBox = Control("编辑框3");
inline constexpr platform::ControlId kAttackButton = Control("按钮8");
inline constexpr platform::ControlId kHitRateBox = Control("编辑框6");
inline constexpr platform::ControlId kHitRateButton = Control("按钮5");
inline constexpr platform::ControlId kDefenseBox = Control("编辑框8");
inline constexpr platform::ControlId kDefenseButton = Control("按钮7");
inline constexpr platform::ControlId kEvasionBox = Control("编辑框5");
inline constexpr platform::ControlId kEvasionButton = Control("按钮16");
inline constexpr platform::ControlId kSpeedBox = Control("编辑框7");
inline constexpr platform::ControlId kSpeedButton = Control("按钮6");
inline constexpr platform::ControlId kCriticalRateBox = Control("编辑框10");
inline constexpr platform::ControlId kCriticalRateButton = Control("按钮15");
inline constexpr platform::ControlId kInitialMoraleBox = Control("编辑框9");
inline constexpr platform::ControlId kInitialMoraleButton = Control("按钮13");
inline constexpr platform::ControlId kTeamMoraleBox = Control("编辑框13");
inline constexpr platform::ControlId kTeamMoraleButton = Control("按钮12");
// Loaded as 4 bytes but written as 2. With 70000 (65536 + 4464) in the field, typing 100 leaves
// 65536 + 100 = 65636.
inline constexpr platform::ControlId kNextLevelExpBox = Control("编辑框14");
inline constexpr platform::ControlId kNextLevelExpButton = Control("按钮10");
inline constexpr platform::ControlId kSpecialSkillLabel = Control("标签35"); // "有" or "无"
inline constexpr platform::ControlId kSpecialSkillList = Control("组合框4");
// Filled by LoadMember; SetYinYang writes to the game without updating it.
inline constexpr platform::ControlId kYinYangLabel = Control("标签27");
inline constexpr platform::ControlId kYinYangList = Control("组合框3");
inline constexpr platform::ControlId kPersonalityLabel = Control("标签26"); // the word
inline constexpr platform::ControlId kPersonalityList = Control("组合框2");
inline constexpr platform::ControlId kTurnExpLabel = Control("标签22");
// Turn experience and money each have one fixed address, so their buttons work with no member
// loaded.
inline constexpr platform::ControlId kTurnExpBox = Control("编辑框11");
inline constexpr platform::ControlId kTurnExpButton = Control("按钮3");
inline constexpr platform::ControlId kMoneyLabel = Control("标签25");
inline constexpr platform::ControlId kMoneyBox = Control("编辑框15");
inline constexpr platform::ControlId kMoneyButton = Control("按钮9");
// The encounter switch: "不碰", "碰" and "正常".
inline constexpr platform::ControlId kNoEncountersRadio = Control("单选框1");
inline constexpr platform::ControlId kEncountersRadio = Control("单选框2");
inline constexpr platform::ControlId kNormalEncountersRadio = Control("单选框3");

} // namespace trainer
