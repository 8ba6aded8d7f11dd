// The real trainer.exe under Wine: its window and controls as the user sees
// them, its first tick, and how closing it ends the program.
#include "e2e/support/harness.h"
#include "e2e/support/hooked_trainer.h"
#include "e2e/support/trainer_controls.h"
#include "testing/game_layout.h"
#include "trainer/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ControlTemplate;
using platform::ControlType;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

using e2e::ClassFor;
using e2e::ClassOf;
using e2e::ControlWindow;
using e2e::kGameFoundTitle;
using e2e::kGameMissingTitle;
using e2e::StartTrainer;
using e2e::WideFromCp936;
using Trainer = e2e::RunningTrainer;

// Read as UTF-16: Wine hands another process's list text over unconverted
// when it is asked for ANSI.
std::wstring ListItem(HWND combo, int index) {
    const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length < 0) {
        return L"<none>";
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The controls in stacking order, top first.
std::vector<HWND> ChildrenTopFirst(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// A row of the window template and the control window made from it.
struct RowWindow {
    const ControlTemplate& row;
    HWND window;
};

// Every row but the timer's, which has no window, paired with the child window
// at its place in the stacking order; none, with a failure, when the counts differ.
std::vector<RowWindow> RowsWithTheirWindows(HWND window) {
    std::vector<const ControlTemplate*> rows;
    for (const ControlTemplate& row : trainer::window_rows::kRows) {
        if (row.type != ControlType::Timer) {
            rows.push_back(&row);
        }
    }
    const std::vector<HWND> children = ChildrenTopFirst(window);
    if (children.size() != rows.size()) {
        ADD_FAILURE() << children.size() << " child windows for " << rows.size()
                      << " rows: one child window per row but the timer";
        return {};
    }
    std::vector<RowWindow> paired;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        paired.push_back({*rows[i], children[i]});
    }
    return paired;
}

// A trainer as it is before its status timer's first tick, however slow the
// machine: the fault hook holds its ticks back from its start until released.
struct TicksHeldTrainer {
    e2e::HookedTrainer hooked{{WH_GETMESSAGE, e2e::fault_hook::kHoldTicksProc}};
    e2e::HookEvent ticksRelease{hooked.ProcessId(), e2e::StatusTimerId(),
                                e2e::fault_hook::kTicksRelease};
    Trainer trainerExe = e2e::ShownTrainer(hooked.Run());
};

// --- One trainer for the checks that only look: at its window as it is shown.

class TrainerWindow : public testing::Test {
  protected:
    static void SetUpTestSuite() { held_ = new TicksHeldTrainer; }
    static void TearDownTestSuite() {
        delete held_;
        held_ = nullptr;
    }
    static HWND Window() { return held_->trainerExe.window; }

  private:
    static TicksHeldTrainer* held_;
};

TicksHeldTrainer* TrainerWindow::held_ = nullptr;

TEST_F(TrainerWindow, OpensCentredAtItsFullSize) {
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(Window(), &rect));
    EXPECT_EQ(rect.left, (kScreenWidth - 220) / 2);
    EXPECT_EQ(rect.top, (kScreenHeight - 402) / 2);
    EXPECT_EQ(rect.left, 402);
    EXPECT_EQ(rect.top, 183);
    EXPECT_EQ(rect.right - rect.left, 220);
    EXPECT_EQ(rect.bottom - rect.top, 402);
}

TEST_F(TrainerWindow, HasAFixedFrameWithOnlyACloseBoxAndStaysOnTop) {
    const auto style = static_cast<DWORD>(GetWindowLongA(Window(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(Window(), GWL_EXSTYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the user could resize the window";
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST) << "the created event did not make it always on top";
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW) << "it would have no task-bar button";
    EXPECT_EQ(GetWindow(Window(), GW_OWNER), nullptr);
}

TEST_F(TrainerWindow, StacksEveryControlButTheTimerInRowOrderWhereTheTableSays) {
    for (const auto& [row, child] : RowsWithTheirWindows(Window())) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(ClassOf(child), ClassFor(row.type));
        EXPECT_TRUE(IsWindowVisible(child));
        EXPECT_TRUE(IsWindowEnabled(child));
        const RECT rect = e2e::RectInParent(child, Window());
        EXPECT_EQ(rect.left, row.rect.left);
        EXPECT_EQ(rect.top, row.rect.top);
        EXPECT_EQ(rect.right - rect.left, row.rect.width);
        // An edit box grows to what its font needs; a closed combo box is as
        // high as its font makes its text field.
        const LONG height = rect.bottom - rect.top;
        if (row.type == ControlType::EditBox) {
            EXPECT_GE(height, row.rect.height);
        } else if (row.type != ControlType::ComboBox) {
            EXPECT_EQ(height, row.rect.height);
        }
    }
}

TEST_F(TrainerWindow, ShowsTheCaptionsAndItemsOfTheTable) {
    for (const auto& [row, child] : RowsWithTheirWindows(Window())) {
        SCOPED_TRACE(std::string(row.name));
        if (row.type != ControlType::ComboBox) {
            // Code page 936 on both sides: the test runs with that ANSI code page.
            EXPECT_EQ(e2e::WindowTitle(child), row.caption);
        } else {
            // A combo box keeps its text in its text field, which only a message
            // reaches from another process.
            EXPECT_EQ(e2e::WideText(child), WideFromCp936(row.caption));
            ASSERT_EQ(SendMessageA(child, CB_GETCOUNT, 0, 0),
                      static_cast<LRESULT>(row.items.size()));
            for (std::size_t item = 0; item < row.items.size(); ++item) {
                EXPECT_EQ(ListItem(child, static_cast<int>(item)), WideFromCp936(row.items[item]));
            }
            EXPECT_EQ(SendMessageA(child, CB_GETCURSEL, 0, 0), CB_ERR)
                << "the placeholder must not make an item current";
        }
    }
}

TEST_F(TrainerWindow, GivesEachControlTypeItsLook) {
    for (const auto& [row, child] : RowsWithTheirWindows(Window())) {
        SCOPED_TRACE(std::string(row.name));
        const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        EXPECT_EQ((style & WS_TABSTOP) != 0, row.type != ControlType::Label);
        switch (row.type) {
        case ControlType::Label: {
            const DWORD kind = style & SS_TYPEMASK;
            EXPECT_FALSE(style & (WS_BORDER | SS_SUNKEN));
            if (row.look.wraps) {
                EXPECT_EQ(kind, static_cast<DWORD>(SS_LEFT)) << "breaks lines from the top";
                EXPECT_FALSE(style & SS_CENTERIMAGE);
            } else {
                EXPECT_EQ(kind,
                          static_cast<DWORD>(row.look.rightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP));
                EXPECT_TRUE(style & SS_CENTERIMAGE) << "one line, centred vertically";
            }
            break;
        }
        case ControlType::EditBox:
            EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(style & ES_AUTOHSCROLL);
            EXPECT_TRUE(style & ES_RIGHT);
            EXPECT_FALSE(style & (ES_MULTILINE | ES_READONLY | ES_PASSWORD | ES_NOHIDESEL |
                                  ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER));
            EXPECT_EQ(GetWindowTextLengthA(child), 0);
            break;
        case ControlType::Button:
            EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON)) << "none default";
            break;
        case ControlType::RadioBox:
            EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
            EXPECT_FALSE(style & BS_LEFTTEXT) << "the box stands left of its caption";
            EXPECT_EQ(SendMessageA(child, BM_GETCHECK, 0, 0), BST_UNCHECKED);
            break;
        case ControlType::ComboBox: {
            EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWN)) << "an editable text field";
            EXPECT_FALSE(style & CBS_SORT);
            break;
        }
        case ControlType::Timer:
            break;
        }
    }
}

TEST_F(TrainerWindow, GroupsTheThreeRadioBoxesAndNothingElse) {
    HWND first = ControlWindow(Window(), trainer::kNormalEncountersRadio);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(GetWindowLongA(first, GWL_STYLE) & WS_GROUP);
    std::vector<std::string> group;
    HWND member = first;
    do {
        char text[32] = {};
        GetWindowTextA(member, text, sizeof text);
        group.push_back(text);
        member = GetWindow(member, GW_HWNDNEXT);
    } while (member != nullptr && !(GetWindowLongA(member, GWL_STYLE) & WS_GROUP));
    EXPECT_EQ(group, (std::vector<std::string>{"正常", "碰", "不碰"}));
}

// The group entry of an icon resource, as it lies in the file.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

TEST(TrainerExe, CarriesOneIconOf32By32PixelsAt24BitsWithoutPalette) {
    const std::string path = e2e::PathBesideTest(e2e::kTrainerExe);
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr);
    HRSRC found = FindResourceA(image, "TRAINER_ICON", MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    ASSERT_NE(found, nullptr) << "no icon group in trainerExe.exe";
    const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(image, found)));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->type, 1);
    ASSERT_EQ(group->count, 1);
    EXPECT_EQ(group->entries[0].width, 32);
    EXPECT_EQ(group->entries[0].height, 32);
    EXPECT_EQ(group->entries[0].colourCount, 0);
    EXPECT_EQ(group->entries[0].bitCount, 24);
    EXPECT_EQ(group->entries[0].bytes, 3240u); // header, pixels and mask
    FreeLibrary(image);
}

// --- Each of these starts its own trainer.

TEST(TrainerStart, TitleIsEmptyUntilTheFirstTickThenTellsTheGameIsMissing) {
    const TicksHeldTrainer held;
    const Trainer& trainerExe = held.trainerExe;
    EXPECT_EQ(e2e::WindowTitle(trainerExe.window), "");
    held.ticksRelease.Set();
    // The tick sets the title first and then hides the money and
    // turn-experience labels, so wait for all three.
    const HWND money = ControlWindow(trainerExe.window, trainer::kMoneyLabel);
    const HWND turnExp = ControlWindow(trainerExe.window, trainer::kTurnExpLabel);
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            return e2e::WindowTitle(trainerExe.window) == kGameMissingTitle &&
                   !IsWindowVisible(money) && !IsWindowVisible(turnExp);
        },
        5000))
        << "title after the first tick: " << e2e::WindowTitle(trainerExe.window);
}

TEST(TrainerStart, ClosingBeforeTheFirstTickEndsWithExitCodeZero) {
    Trainer trainerExe = StartTrainer();
    e2e::RequestClose(trainerExe.window);
    EXPECT_EQ(trainerExe.process.WaitForExit(), 0u);
}

TEST(TrainerStart, ClosingBesideTheGamePutsItsCodeBack) {
    using namespace game_layout;
    e2e::ChildProcess game(e2e::PathBesideTest(stand_in::kExeName));
    e2e::WaitForProcessWindow(game.id(), stand_in::kWindowClass);
    ASSERT_TRUE(e2e::WriteMemory(game.handle(), kFirstPatchSite, kPatched));
    ASSERT_TRUE(e2e::WriteMemory(game.handle(), kSecondPatchSite, kPatched));

    Trainer trainerExe = StartTrainer();
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return e2e::WindowTitle(trainerExe.window) == kGameFoundTitle; }, 5000))
        << "the first tick did not find the game: " << e2e::WindowTitle(trainerExe.window);
    e2e::RequestClose(trainerExe.window);
    EXPECT_EQ(trainerExe.process.WaitForExit(), 0u);

    const auto first = e2e::ReadMemory(game.handle(), kFirstPatchSite, 3);
    const auto second = e2e::ReadMemory(game.handle(), kSecondPatchSite, 3);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, CodeBytes(kFirstUnpatched));
    EXPECT_EQ(*second, CodeBytes(kSecondUnpatched));
}

} // namespace
