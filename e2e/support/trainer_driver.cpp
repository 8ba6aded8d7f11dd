#include "e2e/support/trainer_driver.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

// Every tick sets one of the two titles; the driver sets another before it
// hurries a tick, so seeing one of them again shows that a tick has run.
constexpr const wchar_t* kTickPendingTitle = L"tick pending";

std::runtime_error Failure(std::string_view what) {
    return std::runtime_error(Readable(what));
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Returns once the trainer's thread is between two messages: a handler that was
// running has ended.
void WaitForTrainerBetweenMessages(HWND window) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitTimeoutMs, &ignored);
}

std::string Describe(HWND window) {
    if (window == nullptr) {
        return "none";
    }
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return ClassOf(window) + " " + std::to_string(GetDlgCtrlID(window)) + " '" + text + "'";
}

// Where the input stands, for a failure's message.
std::string InputState() {
    POINT cursor{};
    GetCursorPos(&cursor);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const HWND foreground = GetForegroundWindow();
    GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info);
    return "; cursor at " + std::to_string(cursor.x) + "," + std::to_string(cursor.y) + " over " +
           Describe(WindowFromPoint(cursor)) + ", foreground " + Describe(foreground) + ", focus " +
           Describe(info.hwndFocus) + ", capture " + Describe(info.hwndCapture) + ", left button " +
           ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? "down" : "up");
}

void Require(bool condition, std::string_view what) {
    if (!condition) {
        throw Failure(std::string(what) + InputState());
    }
}

// --- Real input ---------------------------------------------------------------

void SendInputs(std::vector<INPUT> inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Require(sent == inputs.size(), "SendInput refused the input");
}

// A mouse event at a screen point: an absolute move in the 0..65535 units of
// SendInput, rounded up so that scaling back to pixels lands on the pixel.
INPUT MouseAt(POINT point, DWORD buttonFlag) {
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = (point.x * 65536 + width - 1) / width;
    input.mi.dy = (point.y * 65536 + height - 1) / height;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlag;
    return input;
}

bool CursorIsAt(POINT point) {
    POINT cursor{};
    return GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
}

// Wine keeps its own cursor position beside the X pointer's; where the two
// differ, X's crossing events bring the old place back as a mouse move
// (pressing a button and then leaving it, say). SetCursorPos moves both; a
// moment later Wine answers GetCursorPos from X, which shows both agree.
constexpr DWORD kCursorSettleMs = 120;

void MoveMouseTo(POINT point) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        SetCursorPos(point.x, point.y);
        SendInputs({MouseAt(point, 0)});
        Sleep(kCursorSettleMs);
        if (CursorIsAt(point)) {
            return;
        }
    }
    Require(false, "the mouse pointer did not stay where it was moved");
}

// A press near the one before and within the double-click time counts as a
// double click, which controls take otherwise than a click (a combo box's
// list opens and closes again); such a press waits as a person would.
struct LastPress {
    POINT point{-1000, -1000};
    ULONGLONG tick = 0;
};
LastPress lastPress;

bool IsNear(POINT a, POINT b) {
    return std::abs(a.x - b.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(a.y - b.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

// The button events carry the point too: Wine may have put the cursor back
// where an earlier move had left the X pointer.
void PressMouse(POINT point) {
    const ULONGLONG pace = GetDoubleClickTime() + 50;
    const ULONGLONG sinceLast = GetTickCount64() - lastPress.tick;
    if (IsNear(point, lastPress.point) && sinceLast < pace) {
        Sleep(static_cast<DWORD>(pace - sinceLast));
    }
    SendInputs({MouseAt(point, MOUSEEVENTF_LEFTDOWN)});
    lastPress = {point, GetTickCount64()};
}

void ReleaseMouse(POINT point) {
    SendInputs({MouseAt(point, MOUSEEVENTF_LEFTUP)});
}

INPUT Key(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | KEYEVENTF_EXTENDEDKEY;
    return input;
}

INPUT Character(wchar_t character, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = character;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

bool IsPushed(HWND button) {
    return (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

// Down, seen pushed, up, seen released: the button handles the release and
// sends its click before it answers again.
void ClickButtonWindow(HWND button) {
    const POINT centre = Centre(ScreenRect(button));
    MoveMouseTo(centre);
    PressMouse(centre);
    const bool pushed = WaitUntil([&] { return IsPushed(button); });
    ReleaseMouse(centre);
    Require(pushed, "the button was not pushed by the mouse");
    Require(WaitUntil([&] { return !IsPushed(button); }), "the button was not released");
}

GUITHREADINFO ThreadInfoOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        return {};
    }
    return info;
}

HWND FocusOf(HWND window) {
    return ThreadInfoOf(window).hwndFocus;
}

HWND CaptureOf(HWND window) {
    return ThreadInfoOf(window).hwndCapture;
}

// The opened list of a drop-down combo box is a top-level window of its own.
HWND OpenListOf(DWORD processId) {
    return FindProcessWindow(processId, "ComboLBox", Shown::Only);
}

bool IsDroppedDown(HWND combo) {
    return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

// Where item lies in the opened list, in screen coordinates; the list is
// scrolled to it first, as the user would with its scroll bar.
POINT ItemPoint(HWND list, int item) {
    const auto itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, item, 0));
    Require(itemHeight > 0, "the opened list has no item height");
    RECT client{};
    GetClientRect(list, &client);
    const int visibleItems = (client.bottom - client.top) / itemHeight;
    auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    if (item < top || item >= top + visibleItems) {
        SendMessageW(list, LB_SETTOPINDEX, item, 0);
        top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    }
    POINT point{(client.right - client.left) / 2, (item - top) * itemHeight + itemHeight / 2};
    ClientToScreen(list, &point);
    return point;
}

} // namespace

TrainerDriver::TrainerDriver() : TrainerWindow(StartTrainer()) {}

void TrainerDriver::TypeInto(platform::ControlId editBox, std::wstring_view text) {
    HWND edit = Control(editBox);
    const POINT centre = Centre(ScreenRect(edit));
    MoveMouseTo(centre);
    PressMouse(centre);
    ReleaseMouse(centre);
    Require(WaitUntil([&] { return FocusOf(trainer_.window) == edit; }),
            "the click did not put the focus into " + NameOf(editBox));
    // Select all of the old text and delete it, then type the new.
    std::vector<INPUT> keys = {Key(VK_END, false),    Key(VK_END, true),   Key(VK_SHIFT, false),
                               Key(VK_HOME, false),   Key(VK_HOME, true),  Key(VK_SHIFT, true),
                               Key(VK_DELETE, false), Key(VK_DELETE, true)};
    for (const wchar_t character : text) {
        keys.push_back(Character(character, false));
        keys.push_back(Character(character, true));
    }
    SendInputs(std::move(keys));
    Require(WaitUntil([&] { return WideText(edit) == text; }),
            "typing did not reach " + NameOf(editBox));
}

void TrainerDriver::Click(platform::ControlId button) {
    ClickButtonWindow(Control(button));
}

void TrainerDriver::Select(platform::ControlId radioBox) {
    HWND radio = Control(radioBox);
    ClickButtonWindow(radio);
    Require(SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED,
            "the click did not select " + NameOf(radioBox));
}

HWND TrainerDriver::OpenList(platform::ControlId comboBox) {
    HWND combo = Control(comboBox);
    const RECT field = ScreenRect(combo);
    // The drop-down arrow fills the right end of the text field.
    const POINT arrow{field.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 2,
                      (field.top + field.bottom) / 2};
    MoveMouseTo(arrow);
    PressMouse(arrow);
    ReleaseMouse(arrow);
    Require(WaitUntil([&] { return IsDroppedDown(combo); }),
            "the arrow did not open the list of " + NameOf(comboBox));
    HWND list = nullptr;
    Require(WaitUntil([&] { return (list = OpenListOf(trainer_.process.id())) != nullptr; }),
            "no opened list for " + NameOf(comboBox));
    // The list opens as the arrow goes down; as it comes up, the combo box
    // scrolls the list back to the item its text names and hands the mouse
    // capture over to the list. Scrolled before that, the list would move
    // under the pointer.
    Require(WaitUntil([&] { return CaptureOf(trainer_.window) == list; }),
            "the opened list of " + NameOf(comboBox) + " never took the mouse");
    return list;
}

void TrainerDriver::CloseList(platform::ControlId comboBox) {
    HWND combo = Control(comboBox);
    SendInputs({Key(VK_ESCAPE, false), Key(VK_ESCAPE, true)});
    Require(WaitUntil([&] { return !IsDroppedDown(combo); }),
            "Escape did not close the list of " + NameOf(comboBox));
    WaitForTrainerBetweenMessages(trainer_.window);
}

void TrainerDriver::Pick(platform::ControlId comboBox, int item) {
    HWND combo = Control(comboBox);
    HWND list = OpenList(comboBox);
    const POINT itemPoint = ItemPoint(list, item);
    MoveMouseTo(itemPoint);
    PressMouse(itemPoint);
    ReleaseMouse(itemPoint);
    Require(WaitUntil([&] { return !IsDroppedDown(combo); }),
            "the list of " + NameOf(comboBox) + " stayed open");
    Require(SendMessageW(combo, CB_GETCURSEL, 0, 0) == item,
            "the click chose another item of " + NameOf(comboBox));
    // The pick's handler runs from a message posted as the list closed; a tick
    // posted now runs after it.
    HurryTick();
}

void TrainerDriver::HurryTick() {
    SetWindowTextW(trainer_.window, kTickPendingTitle);
    PostMessageW(trainer_.window, WM_TIMER, StatusTimerId(), 0);
    Require(WaitUntil([&] {
                const std::string title = ControlText(trainer_.window);
                return title == kGameFoundTitle || title == kGameMissingTitle;
            }),
            "no tick of the status timer ran");
    WaitForTrainerBetweenMessages(trainer_.window);
}

void TrainerDriver::Close() {
    RequestClose(trainer_.window);
}

} // namespace e2e
