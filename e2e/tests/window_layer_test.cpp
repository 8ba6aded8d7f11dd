// The Win32 window layer in this process, on a small window of its own: how it
// builds controls, delivers events (with real mouse and keyboard input) and
// reads and writes properties.
#include "e2e/support/harness.h"
#include "platform/window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using e2e::WideFromCp936;

using platform::ControlId;
using platform::ControlTemplate;
using platform::ControlType;
using platform::Look;
using platform::Rect;

// What the handlers saw.
struct Seen {
    int clicks = 0;
    // Raised by OnTick, the handler of the 100 ms timer row; idleTicks belongs to the row with
    // interval 0 and is expected to stay 0.
    int ticks = 0;
    int idleTicks = 0;
    std::vector<int> picks;     // GetCurrentSelection of the short list at each event
    std::vector<int> longPicks; // the same for the long list
    // At the created event:
    int ticksAtCreated = -1;
    // Both flags start at the opposite of what the test expects, as ticksAtCreated starts at -1,
    // so a created event that never comes fails the test instead of passing on defaults.
    bool frameVisibleAtCreated = true;
    bool controlsShownAtCreated = false;
};
// Global because the handlers are plain functions without arguments. It keeps counting for the
// life of the process, so tests compare with an earlier value or clear the list they look at.
Seen seen;

// Each id is the index of its row in kRows, and Control() uses the same number as a position among
// the child windows. Reordering kRows means renumbering these.
constexpr ControlId kNote{0};
constexpr ControlId kValue{1};
constexpr ControlId kEdit{2};
constexpr ControlId kButton{3};
constexpr ControlId kRadioA{4};
constexpr ControlId kRadioB{5};
constexpr ControlId kPlain{6};
constexpr ControlId kShortList{7};
constexpr ControlId kLongList{8};

void OnCreated();
void OnClick() {
    ++seen.clicks;
}
void OnTick() {
    ++seen.ticks;
}
void OnIdleTick() {
    ++seen.idleTicks;
}
// The selection is read inside the handler, so the recorded index also shows whether the choice
// was already committed when the event came.
void OnPick() {
    seen.picks.push_back(platform::GetCurrentSelection(kShortList));
}
void OnLongPick() {
    seen.longPicks.push_back(platform::GetCurrentSelection(kLongList));
}

// Item 0 is also the row's caption, so the text alone cannot tell "nothing chosen yet" from "item
// 0 chosen"; only the selection index can (-1 against 0).
constexpr std::array<std::string_view, 5> kShortItems = {"选择", "甲", "乙", "丙", "丁"};
// The placeholder shifts the numbers by one: value v stands at index v + 11, so "-10" is item 1,
// "0" is item 11 and "10" is item 21.
constexpr std::array<std::string_view, 22> kLongItems = {
    "选择", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1",
    "0",    "1",   "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10"};

// Takes the parts in the order the rows mostly need them, so trailing ones can be left off, and
// puts them in the order of ControlTemplate's fields: items go before look, and the handler goes
// last.
constexpr ControlTemplate Row(std::string_view name, ControlType type, Rect rect,
                              std::string_view caption = {}, Look look = {},
                              platform::Handler handler = nullptr,
                              std::span<const std::string_view> items = {},
                              std::int32_t interval = 0) {
    return {name, type, rect, caption, items, look, interval, handler};
}

// The timers stand last on purpose. They get no window, so a timer between two controls would
// shift every later child window by one against its row index, and Control() would return the
// wrong window.
constexpr std::array kRows = {
    Row("note", ControlType::Label, {4, 4, 112, 32}, "注1：等级不可超过99，否则游戏非法!",
        {.wraps = true, .redText = true, .songTypeface12 = true}),
    Row("value", ControlType::Label, {130, 4, 60, 15}, "", {.rightAligned = true}),
    Row("edit", ControlType::EditBox, {4, 40, 60, 13}),
    Row("button", ControlType::Button, {70, 40, 40, 15}, "修改", {}, OnClick),
    Row("radioA", ControlType::RadioBox, {4, 60, 45, 15}, "不碰"),
    Row("radioB", ControlType::RadioBox, {50, 60, 45, 15}, "碰"),
    Row("plain", ControlType::Label, {100, 60, 60, 15}, "标签"),
    Row("short", ControlType::ComboBox, {4, 80, 80, 20}, kShortItems[0], {}, OnPick, kShortItems),
    Row("long", ControlType::ComboBox, {100, 80, 80, 20}, kLongItems[0], {}, OnLongPick,
        kLongItems),
    Row("timer", ControlType::Timer, {8, -24, 24, 24}, {}, {}, OnTick, {}, 100),
    Row("idle", ControlType::Timer, {8, -24, 24, 24}, {}, {}, OnIdleTick, {}, 0),
};
constexpr std::size_t kWindowRows = 9; // all but the timers

constexpr platform::WindowTemplate kDemoWindow = {
    .width = 300,
    .height = 300,
    .title = "演示",
    .controls = kRows,
    .created = OnCreated,
    .destroyed = nullptr,
};

// Looks the window up by class alone, because tests change its title. The search covers all
// top-level windows of the desktop, so no other program with a window of this class may be open
// meanwhile.
HWND Frame() {
    return FindWindowW(L"TrainerMainWindow", nullptr);
}

// Walks the direct children from the top of the Z order down. The text field inside a combo box is
// a grandchild of the frame and so is not counted.
std::vector<HWND> ChildrenTopFirst() {
    std::vector<HWND> children;
    for (HWND child = GetWindow(Frame(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// Relies on the stacking order matching the row order, which
// StacksTheControlsInRowOrderWithoutTheTimers checks. An index past the last child, such as a
// timer's 9, gives nullptr.
HWND Control(ControlId id) {
    const auto children = ChildrenTopFirst();
    return id.index < children.size() ? children[id.index] : nullptr;
}

void OnCreated() {
    seen.ticksAtCreated = seen.ticks;
    seen.frameVisibleAtCreated = IsWindowVisible(Frame()) != FALSE;
    const auto children = ChildrenTopFirst();
    // The count comes first, so that a frame with children missing cannot pass; after that a
    // single hidden child turns the flag false for good.
    seen.controlsShownAtCreated = children.size() == kWindowRows;
    for (HWND child : children) {
        // Reads the style bit because IsWindowVisible also asks about the parents, and would
        // report every child as hidden while the frame still is.
        seen.controlsShownAtCreated &= (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
    }
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// Delivers what has arrived, for about the given time, the way the layer's
// message loop does (dialog keys included).
void Pump(DWORD milliseconds) {
    // The window belongs to this thread, so its messages and timers are only handled while the
    // test pumps. The body runs at least once, even for a time of 0.
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message that IsDialogMessageW has handled must not be dispatched again, or a key
            // would act twice.
            if (IsDialogMessageW(Frame(), &message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount64() < deadline);
}

void SendMouse(DWORD flags, POINT at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the screen. The 1 makes up for the truncating
    // division: on a screen 768 high, y = 100 gives 8533, which maps back to 99.996 and so to
    // pixel 99, while 8534 maps back to 100.
    input.mi.dx = at.x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
    input.mi.dy = at.y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Under Xvfb the pointer can lag behind an injected move; a click is only
// meaningful once the cursor stands where it was sent.
void MoveMouseTo(POINT at) {
    // Wants three readings in a row at the target, 50 ms apart, and sends the move again after
    // each miss. After three seconds it returns wherever the cursor is, and the caller's own
    // checks have to notice.
    const ULONGLONG deadline = GetTickCount64() + 3000;
    int steady = 0;
    while (steady < 3 && GetTickCount64() < deadline) {
        POINT cursor{};
        GetCursorPos(&cursor);
        if (cursor.x == at.x && cursor.y == at.y) {
            ++steady;
        } else {
            steady = 0;
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
        }
        Pump(50);
    }
}

// A real click at a point on the screen, delivered before it returns.
void ClickAt(POINT at) {
    MoveMouseTo(at);
    // Without MOUSEEVENTF_MOVE the button event does not move the pointer: it lands where the
    // cursor already stands, which is why MoveMouseTo has to come first.
    SendMouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE, at);
    // Lets the control handle the press, and capture the mouse if it does so, before the release
    // is sent.
    Pump(100);
    SendMouse(MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE, at);
    Pump(200);
}

void ClickCentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// Sends press and release in one SendInput call, so no other input can come between them. The key
// goes to whichever window has the keyboard focus, so callers set that first. Letters and digits
// are their own key codes, as in 'X'.
void PressKey(WORD key) {
    std::array<INPUT, 2> inputs{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump(150);
}

// The drop-down list is not a child of the combo box, so it has to be asked for. Without cbSize
// the call fails; the zeroed struct then yields a null handle.
HWND ListOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    return info.hwndList;
}

// Opens the list with a click on the arrow, then clicks the item.
void PickWithMouse(HWND combo, int item) {
    RECT rect{};
    GetWindowRect(combo, &rect);
    // Six pixels in from the right edge is within the arrow button; a click further left would go
    // to the text field.
    ClickAt({rect.right - 6, (rect.top + rect.bottom) / 2});
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the arrow did not open it";
    HWND list = ListOf(combo);
    RECT itemRect{};
    SendMessageW(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&itemRect));
    // The item's rectangle is in the list's client coordinates, while clicks need screen ones. The
    // RECT is passed as two points, its opposite corners. The item must be in view without
    // scrolling.
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&itemRect), 2);

    ClickAt({(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2});
    ASSERT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// One window serves all tests run in the same process, so selections, checks and typed text stay
// behind. Tests of the starting state, such as no radio box selected or no item current, need a
// window on which nothing has been picked or clicked yet.
class WindowLayer : public testing::Test {
  protected:
    // The short list with the item current and the keyboard focus, and no pick seen yet.
    static HWND FocusedShortList(int item) {
        HWND combo = Control(kShortList);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        SetFocus(combo);
        Pump(50);
        // Cleared after the pump, so that anything raised by setting the item or the focus is
        // dropped as well.
        seen.picks.clear();
        return combo;
    }
    static void SetUpTestSuite() {
        platform::InitRuntime();
        // Returns with the window built. From here no message loop runs but Pump, so a test that
        // does not pump gets no ticks and no input.
        platform::LoadStartWindow(kDemoWindow);
        Pump(100);
    }
    void SetUp() override {
        ASSERT_NE(Frame(), nullptr);
        // Injected keys go to the foreground window, so this is repeated before each test.
        SetForegroundWindow(Frame());
        Pump(50);
    }
};

TEST_F(WindowLayer, FiresCreatedWithEveryControlShownInAStillHiddenWindowBeforeAnyTick) {
    EXPECT_FALSE(seen.frameVisibleAtCreated);
    EXPECT_TRUE(seen.controlsShownAtCreated);
    EXPECT_EQ(seen.ticksAtCreated, 0);
    EXPECT_TRUE(IsWindowVisible(Frame()));
    EXPECT_EQ(GetForegroundWindow(), Frame());
}

// On the 1024 by 768 desktop a window of 300 by 300 belongs at left (1024 - 300) / 2 = 362 and top
// (768 - 300) / 2 = 234.
TEST_F(WindowLayer, CentresTheWindowAndShowsItsTitle) {
    RECT rect{};
    GetWindowRect(Frame(), &rect);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 300) / 2);
    EXPECT_EQ(TextOf(Frame()), WideFromCp936("演示"));
}

TEST_F(WindowLayer, StacksTheControlsInRowOrderWithoutTheTimers) {
    const auto children = ChildrenTopFirst();
    ASSERT_EQ(children.size(), kWindowRows);
    for (std::size_t row = 0; row < kWindowRows; ++row) {
        RECT rect{};
        GetWindowRect(children[row], &rect);
        // Turns screen coordinates into the frame's client ones, in which the rows are given. Only
        // the top left corner is compared, since the layer may make a control higher than its row
        // says.
        MapWindowPoints(nullptr, Frame(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, kRows[row].rect.left) << kRows[row].name;
        EXPECT_EQ(rect.top, kRows[row].rect.top) << kRows[row].name;
    }
}

TEST_F(WindowLayer, TicksOnlyTheTimerWithAPeriod) {
    const int before = seen.ticks;
    // At 100 ms about five ticks fall due in 550 ms. Three are enough to pass, because WM_TIMER
    // has low priority and overdue ticks are merged into one.
    Pump(550);
    EXPECT_GE(seen.ticks - before, 3);
    EXPECT_EQ(seen.idleTicks, 0);
}

TEST_F(WindowLayer, GivesTheSong12RowItsFontAndTheOthersTheDefaultGuiFace) {
    LOGFONTW song{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(kNote), WM_GETFONT, 0, 0)), sizeof song,
               &song);
    EXPECT_EQ(std::wstring(song.lfFaceName), WideFromCp936("宋体"));
    // A negative height asks for characters 12 pixels high, without the font's internal leading; a
    // positive 12 would mean the whole cell.
    EXPECT_EQ(song.lfHeight, -12);
    EXPECT_EQ(song.lfWeight, FW_NORMAL);
    EXPECT_FALSE(song.lfItalic || song.lfUnderline || song.lfStrikeOut);

    LOGFONTW system{};
    // Compared with the stock font itself rather than a fixed face name, since the face depends on
    // the system.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof system, &system);
    for (ControlId id : {kValue, kEdit, kButton, kRadioA, kPlain, kShortList}) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(system.lfFaceName)) << id.index;
        EXPECT_EQ(font.lfCharSet, system.lfCharSet) << id.index;
    }
}

int LineHeightOf(HWND control) {
    HDC dc = GetDC(control);
    // A DC from GetDC does not hold the control's font, so the font is selected before measuring,
    // and the previous one is put back before the DC is released.
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

// The row asks for only 13 pixels. With a line of 13 and edges of 2, for example, the box would
// need 13 + 2 * 2 = 17, so the layer has to enlarge it.
TEST_F(WindowLayer, MakesAnEditBoxAtLeastAsHighAsItsFontAndEdges) {
    RECT rect{};
    GetWindowRect(Control(kEdit), &rect);
    EXPECT_GE(rect.bottom - rect.top,
              LineHeightOf(Control(kEdit)) + 2 * GetSystemMetrics(SM_CYEDGE));
}

TEST_F(WindowLayer, ColoursLabelTextRedOrBlackOnButtonFace) {
    struct Case {
        ControlId label;
        COLORREF text;
    };
    for (const Case& c :
         {Case{kNote, RGB(255, 0, 0)}, Case{kPlain, RGB(0, 0, 0)}, Case{kRadioA, RGB(0, 0, 0)}}) {
        // Sends the message a static control sends its parent before painting, with a memory DC,
        // so the colours can be read from the DC and no pixels are needed. Radio boxes ask with
        // the same message.
        HDC dc = CreateCompatibleDC(nullptr);
        const LRESULT brush = SendMessageW(Frame(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(Control(c.label)));
        EXPECT_EQ(GetTextColor(dc), c.text) << c.label.index;
        EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE)) << c.label.index;
        // System colour brushes are shared handles owned by the system, so comparing handles is
        // enough and the brush is not deleted.
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_BTNFACE));
        DeleteDC(dc);
    }
}

TEST_F(WindowLayer, StartsEveryComboBoxWithoutACurrentItemShowingItsPlaceholder) {
    for (ControlId id : {kShortList, kLongList}) {
        EXPECT_EQ(platform::GetCurrentSelection(id), -1);
        EXPECT_EQ(TextOf(Control(id)), WideFromCp936("选择"));
    }
    HWND combo = Control(kShortList);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 5);
    wchar_t item[16] = {};
    SendMessageW(combo, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(std::wstring(item), WideFromCp936("丁")) << "items in the template's order, unsorted";
}

TEST_F(WindowLayer, MakesListItemsOnePixelHigherThanTheFontsLine) {
    HWND combo = Control(kShortList);
    // Index 0 asks for the height of the list's items; -1 would ask for the text field's.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), LineHeightOf(combo) + 1);
}

// Opened, the short list's items all fit, and Wine trims the list to them.
// A new font resets a list's item height to the font's line.
TEST_F(WindowLayer, OpensEveryListWithItemsOnePixelOverTheLineAtLeast160PixelsFromTheBoxTop) {
    struct Case {
        ControlId list;
        bool fontSetAgain;
    };
    const std::size_t picksBefore = seen.picks.size() + seen.longPicks.size();
    for (const Case& c :
         {Case{kShortList, false}, Case{kLongList, false}, Case{kShortList, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.list.index << ", font set again " << c.fontSetAgain);
        HWND combo = Control(c.list);
        if (c.fontSetAgain) {
            SendMessageW(combo, WM_SETFONT, SendMessageW(combo, WM_GETFONT, 0, 0), FALSE);
        }
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        Pump(100);
        RECT box{};
        RECT list{};
        GetWindowRect(combo, &box);
        GetWindowRect(ListOf(combo), &list);
        // Measured while the list is open and before CB_SHOWDROPDOWN closes it; the rectangles
        // above need the open list too.
        const LRESULT itemHeight = SendMessageW(ListOf(combo), LB_GETITEMHEIGHT, 0, 0);
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        Pump(100);
        EXPECT_EQ(itemHeight, LineHeightOf(combo) + 1);
        // The rows give a height of only 20, so this room has to come from the layer. It is
        // counted from the top of the box and thus includes the closed box itself.
        EXPECT_GE(list.bottom - box.top, 160);
    }
    EXPECT_EQ(seen.picks.size() + seen.longPicks.size(), picksBefore)
        << "opening and closing is no pick";
}

TEST_F(WindowLayer, RaisesOneItemChosenEventPerMousePickAfterTheChoiceIsCommitted) {
    struct Case {
        int item;
    };
    // The same item twice: choosing it again is a pick too.
    for (const Case& c : {Case{2}, Case{4}, Case{4}, Case{0}}) {
        seen.picks.clear();
        PickWithMouse(Control(kShortList), c.item);
        Pump(100);
        // Comparing the whole list checks two things at once: exactly one event came, and the item
        // was already current when OnPick read it.
        EXPECT_EQ(seen.picks, std::vector<int>{c.item}) << "item " << c.item;
        EXPECT_EQ(TextOf(Control(kShortList)), WideFromCp936(kShortItems[c.item]));
    }
}

// Typed text that names no item leaves none current; confirming the list then
// is no choice, and handlers can count on an item being current.
TEST_F(WindowLayer, RaisesNoEventWhenTheListIsConfirmedWithNoItemCurrent) {
    HWND combo = Control(kShortList);
    SetFocus(combo);
    Pump(50);
    // No item begins with this letter, so the text field now holds text that matches nothing.
    PressKey('X');
    ASSERT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    PressKey(VK_F4);
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    PressKey(VK_RETURN);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    Pump(100);
    EXPECT_EQ(platform::GetCurrentSelection(kShortList), -1);
    EXPECT_TRUE(seen.picks.empty());
}

TEST_F(WindowLayer, RaisesOneEventPerArrowKeyWithTheListClosedAndNoneForTyping) {
    FocusedShortList(1);
    PressKey(VK_DOWN);
    EXPECT_EQ(seen.picks, std::vector<int>{2});
    PressKey(VK_DOWN);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(seen.picks, (std::vector<int>{2, 3}));

    seen.picks.clear();
    PressKey('A');
    PressKey('7');
    PressKey(VK_BACK);
    EXPECT_TRUE(seen.picks.empty()) << "typing into the text field raised an event";
}

TEST_F(WindowLayer, RaisesOneEventWhenAKeyboardChoiceInTheOpenListIsConfirmed) {
    // From item 0, two steps down reach item 2. A single event with 2 shows that the step over
    // item 1 was not reported.
    HWND combo = FocusedShortList(0);
    PressKey(VK_F4); // opens the list
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_TRUE(seen.picks.empty()) << "moving through the open list is no choice yet";
    PressKey(VK_RETURN);
    EXPECT_EQ(seen.picks, std::vector<int>{2});
}

TEST_F(WindowLayer, RaisesOneClickEventPerButtonClick) {
    const int before = seen.clicks;
    ClickCentreOf(Control(kButton));
    EXPECT_EQ(seen.clicks - before, 1);
    ClickCentreOf(Control(kButton));
    EXPECT_EQ(seen.clicks - before, 2);
}

TEST_F(WindowLayer, KeepsExactlyOneRadioBoxSelectedOnceOneIsClicked) {
    EXPECT_EQ(platform::GetCheckState(kRadioA) + platform::GetCheckState(kRadioB), 0)
        << "none is selected at start";
    struct Case {
        ControlId clicked;
        std::int32_t a;
        std::int32_t b;
    };
    // The last case clicks the box that is already selected: it must stay selected and not toggle
    // off.
    for (const Case& c : {Case{kRadioB, 0, 1}, Case{kRadioA, 1, 0}, Case{kRadioA, 1, 0}}) {
        ClickCentreOf(Control(c.clicked));
        EXPECT_EQ(platform::GetCheckState(kRadioA), c.a) << "after a click on " << c.clicked.index;
        EXPECT_EQ(platform::GetCheckState(kRadioB), c.b) << "after a click on " << c.clicked.index;
    }
}

TEST_F(WindowLayer, ReadsAndWritesEditBoxTextAsCodePage936) {
    EXPECT_EQ(platform::GetText(kEdit), "");
    // The full-width text takes two bytes per character in code page 936 but one UTF-16 unit, so a
    // mix-up of lengths would show. The empty text comes last and leaves the box as it was found.
    for (std::string_view text : {"12345", "－１２", "陆承轩 99", ""}) {
        platform::SetText(kEdit, text);
        // Read through Windows as well as through GetText, so that matching mistakes in SetText
        // and GetText cannot cancel out.
        EXPECT_EQ(TextOf(Control(kEdit)), WideFromCp936(text));
        EXPECT_EQ(platform::GetText(kEdit), text);
    }
}

TEST_F(WindowLayer, WritesLabelCaptionsVisibilityAndTheTitle) {
    platform::SetCaption(kValue, "有");
    EXPECT_EQ(TextOf(Control(kValue)), WideFromCp936("有"));
    platform::SetVisible(kValue, false);
    EXPECT_FALSE(IsWindowVisible(Control(kValue)));
    platform::SetVisible(kValue, true);
    EXPECT_TRUE(IsWindowVisible(Control(kValue)));
    platform::SetTitle("游戏未运行!");
    EXPECT_EQ(TextOf(Frame()), WideFromCp936("游戏未运行!"));
    // Puts back the template's title, which CentresTheWindowAndShowsItsTitle expects.
    platform::SetTitle("演示");
}

TEST_F(WindowLayer, MakesTheWindowTopmostWithoutMovingIt) {
    RECT before{};
    GetWindowRect(Frame(), &before);
    platform::SetAlwaysOnTop(true);
    EXPECT_TRUE(GetWindowLongW(Frame(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT after{};
    GetWindowRect(Frame(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    platform::SetAlwaysOnTop(false);
    EXPECT_FALSE(GetWindowLongW(Frame(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowLayer, GivesDefinedResultsForControlsOfAnotherTypeOrOutOfRange) {
    // Row 9 exists but is a timer and has no window; 500 lies beyond all 11 rows. The two take
    // different ways to having no control.
    constexpr ControlId kTimer{9};
    constexpr ControlId kNoSuchRow{500};
    EXPECT_EQ(platform::GetText(kPlain), "");
    EXPECT_EQ(platform::GetText(kNoSuchRow), "");
    EXPECT_EQ(platform::GetCheckState(kEdit), 0);
    EXPECT_EQ(platform::GetCheckState(kNoSuchRow), 0);
    EXPECT_EQ(platform::GetCurrentSelection(kPlain), -1);
    EXPECT_EQ(platform::GetCurrentSelection(kNoSuchRow), -1);
    // Writes to the wrong kind of control change nothing.
    platform::SetText(kPlain, "x");
    EXPECT_EQ(TextOf(Control(kPlain)), WideFromCp936("标签"));
    platform::SetCaption(kEdit, "x");
    platform::SetCaption(kNoSuchRow, "x");
    platform::SetVisible(kTimer, true);
    platform::SetVisible(kNoSuchRow, false);
    EXPECT_EQ(ChildrenTopFirst().size(), kWindowRows);
}

} // namespace
