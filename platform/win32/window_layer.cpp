// The one window: built from its template, its events sent to handlers, its
// controls' properties read and written by row.
#include "platform/window.h"

#include "platform/win32/controls.h"
#include "platform/win32/text_codec.h"
#include "platform/win32/window_state.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace platform {
namespace {

using win32::Cp936FromWide;
using win32::WideFromCp936;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
using win32::kFirstTimerId;
// Posted after a combo box pick has settled; wParam is the row index.
constexpr UINT kItemChosenMessage = WM_APP + 1;
// Posted as a combo box's list is about to open; handled once the combo box
// has sized and shown it. wParam is the row index.
constexpr UINT kListOpenedMessage = WM_APP + 2;
constexpr const char* kLoadFailedMessage = "载入启动窗口失败";

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct LoadedWindow {
    const WindowTemplate* layout = nullptr;
    HWND frame = nullptr;
    std::vector<HWND> controls; // one per row; nullptr for timers
    std::vector<bool> itemChosenQueued;
    bool handlersStopped = false;
    UniqueFont standardFont;
    UniqueFont song12;
};

LoadedWindow& Loaded() {
    static LoadedWindow window;
    return window;
}

// Every event reaches its handler here, so stopped handlers stay stopped.
void Fire(Handler handler) {
    if (handler != nullptr && !Loaded().handlersStopped) {
        handler();
    }
}

const ControlTemplate* RowAt(std::size_t index) {
    const LoadedWindow& window = Loaded();
    if (window.layout == nullptr || index >= window.layout->controls.size()) {
        return nullptr;
    }
    return &window.layout->controls[index];
}

// The control's window when the row exists and has that type, else nullptr.
HWND ControlOf(ControlId id, ControlType type) {
    const ControlTemplate* row = RowAt(id.index);
    if (row == nullptr || row->type != type) {
        return nullptr;
    }
    return Loaded().controls[id.index];
}

HWND AnyControlOf(ControlId id) {
    return RowAt(id.index) == nullptr ? nullptr : Loaded().controls[id.index];
}

std::size_t RowIndexOfCommandId(int commandId) {
    return static_cast<std::size_t>(commandId - win32::kFirstControlId);
}

// The stock GUI font, with its character height used as the cell height: a
// negative lfHeight (the character height, internal leading left out) is made
// positive, which asks for a cell of that height, leading included. The control
// rectangles are laid out for lines of that character height. With 宋体, the
// usual face here, the font is the stock one itself; a face with internal
// leading (as Wine's fallback faces have) comes out smaller by its leading and
// keeps to the same line pitch instead of clipping wrapped labels and
// overlapping stacked edit boxes.
UniqueFont CreateStandardFont() {
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == 0) {
        return nullptr;
    }
    if (font.lfHeight < 0) {
        font.lfHeight = -font.lfHeight;
    }
    return UniqueFont(CreateFontIndirectW(&font));
}

UniqueFont CreateSong12Font() {
    return UniqueFont(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, WideFromCp936("宋体").c_str()));
}

// --- Events -----------------------------------------------------------------

// A pick is reported once it has settled: the list has closed and the text
// field shows the item. Notifications of one pick come in one burst, so the
// queued flag folds them into one event, whatever their order.
void QueueItemChosen(std::size_t index) {
    LoadedWindow& window = Loaded();
    if (window.itemChosenQueued[index]) {
        return;
    }
    window.itemChosenQueued[index] = true;
    PostMessageW(window.frame, kItemChosenMessage, index, 0);
}

void OnComboNotification(std::size_t index, HWND combo, int code) {
    switch (code) {
    case CBN_DROPDOWN:
        win32::SetListItemHeight(combo);
        PostMessageW(Loaded().frame, kListOpenedMessage, index, 0);
        break;
    case CBN_SELENDOK: // a choice from the opened list, by mouse or key
        QueueItemChosen(index);
        break;
    case CBN_SELCHANGE:
        // With the list open this only follows the highlight; with it closed,
        // an arrow key has chosen the next item outright.
        if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == FALSE) {
            QueueItemChosen(index);
        }
        break;
    default:
        break; // typing into the text field raises nothing
    }
}

void OnCommand(int commandId, int code, HWND source) {
    const std::size_t index = RowIndexOfCommandId(commandId);
    const ControlTemplate* row = RowAt(index);
    if (row == nullptr || source == nullptr || source != Loaded().controls[index]) {
        return;
    }
    if (row->type == ControlType::Button && code == BN_CLICKED) {
        Fire(row->handler);
    } else if (row->type == ControlType::ComboBox) {
        OnComboNotification(index, source, code);
    }
}

// A list closed without any item current (opened and closed again from the
// placeholder) is no choice: handlers may count on an item being current.
void OnItemChosen(std::size_t index) {
    const ControlTemplate* row = RowAt(index);
    if (row == nullptr || row->type != ControlType::ComboBox) {
        return;
    }
    LoadedWindow& window = Loaded();
    window.itemChosenQueued[index] = false;
    if (SendMessageW(window.controls[index], CB_GETCURSEL, 0, 0) != CB_ERR) {
        Fire(row->handler);
    }
}

void OnListOpened(std::size_t index) {
    const ControlTemplate* row = RowAt(index);
    if (row == nullptr || row->type != ControlType::ComboBox) {
        return;
    }
    HWND combo = Loaded().controls[index];
    if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE) {
        win32::ExtendOpenedList(combo);
    }
}

void OnTimer(UINT_PTR timerId) {
    const ControlTemplate* row = RowAt(static_cast<std::size_t>(timerId - kFirstTimerId));
    if (row != nullptr && row->type == ControlType::Timer) {
        Fire(row->handler);
    }
}

// Labels and radio boxes: button-face background, black or red text.
LRESULT OnCtlColorStatic(HDC dc, HWND control) {
    const ControlTemplate* row = RowAt(RowIndexOfCommandId(GetDlgCtrlID(control)));
    const bool red = row != nullptr && row->look.redText;
    SetTextColor(dc, red ? kRed : kBlack);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void KillTimers() {
    const LoadedWindow& window = Loaded();
    if (window.layout == nullptr || window.frame == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < window.layout->controls.size(); ++index) {
        if (window.layout->controls[index].type == ControlType::Timer) {
            KillTimer(window.frame, kFirstTimerId + index);
        }
    }
}

void OnDestroy() {
    KillTimers();
    Fire(Loaded().layout->destroyed);
    // Only reached when the destroyed handler does not end the program itself.
    Loaded().frame = nullptr;
    PostQuitMessage(0);
}

LRESULT CALLBACK MainWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case kItemChosenMessage:
        OnItemChosen(wParam);
        return 0;
    case kListOpenedMessage:
        OnListOpened(wParam);
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        return DefWindowProcW(frame, message, wParam, lParam);
    }
}

// --- Loading ----------------------------------------------------------------

constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

HWND CreateFrame(const WindowTemplate& layout) {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
    return CreateWindowExW(0, win32::kWindowClassName, WideFromCp936(layout.title).c_str(),
                           kFrameStyle, left, top, layout.width, layout.height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Rows are created from the last to the first; timers start counting here.
bool CreateControls(LoadedWindow& window) {
    const auto rows = window.layout->controls;
    const win32::ControlFonts fonts{window.standardFont.get(), window.song12.get()};
    for (std::size_t index = rows.size(); index-- > 0;) {
        const ControlTemplate& row = rows[index];
        if (row.type == ControlType::Timer) {
            if (row.interval > 0) {
                SetTimer(window.frame, kFirstTimerId + index, static_cast<UINT>(row.interval),
                         nullptr);
            }
            continue;
        }
        const ControlId id{static_cast<std::uint16_t>(index)};
        window.controls[index] =
            win32::CreateControl(window.frame, row, id, win32::StartsGroup(rows, index), fonts);
        if (window.controls[index] == nullptr) {
            return false;
        }
    }
    return true;
}

// Row 1 on top: each control goes right below the one of the row before it.
void StackInRowOrder(const LoadedWindow& window) {
    HWND above = HWND_TOP;
    for (HWND control : window.controls) {
        if (control == nullptr) {
            continue;
        }
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
    }
}

void ShowControls(const LoadedWindow& window) {
    for (HWND control : window.controls) {
        if (control != nullptr) {
            ShowWindow(control, SW_SHOWNA);
        }
    }
}

} // namespace

namespace win32 {

bool RegisterMainWindowClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, kIconResourceName);
    if (windowClass.hIcon == nullptr) {
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    }
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClassName;
    return RegisterClassExW(&windowClass) != 0;
}

HWND MainFrame() {
    return Loaded().frame;
}

bool StopHandlers() {
    LoadedWindow& window = Loaded();
    if (window.handlersStopped) {
        return false;
    }
    window.handlersStopped = true;
    KillTimers();
    return true;
}

void ReleaseWindowResources() {
    KillTimers();
    Loaded().song12.reset();
    Loaded().standardFont.reset();
}

} // namespace win32

void LoadStartWindow(const WindowTemplate& layout) {
    LoadedWindow& window = Loaded();
    window.layout = &layout;
    window.controls.assign(layout.controls.size(), nullptr);
    window.itemChosenQueued.assign(layout.controls.size(), false);
    window.standardFont = CreateStandardFont();
    window.song12 = CreateSong12Font();
    window.frame = CreateFrame(layout);
    if (window.frame == nullptr || window.standardFont == nullptr || window.song12 == nullptr ||
        !CreateControls(window)) {
        RaiseFatalError(0, kLoadFailedMessage);
    }
    StackInRowOrder(window);
    ShowControls(window);
    Fire(layout.created);
    ShowWindow(window.frame, SW_SHOW);
    SetForegroundWindow(window.frame);
    UpdateWindow(window.frame);
}

std::string GetText(ControlId editBox) {
    HWND control = ControlOf(editBox, ControlType::EditBox);
    if (control == nullptr) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Cp936FromWide(text);
}

void SetText(ControlId editBox, std::string_view text) {
    if (HWND control = ControlOf(editBox, ControlType::EditBox)) {
        SetWindowTextW(control, WideFromCp936(text).c_str());
    }
}

void SetCaption(ControlId label, std::string_view caption) {
    if (HWND control = ControlOf(label, ControlType::Label)) {
        SetWindowTextW(control, WideFromCp936(caption).c_str());
        InvalidateRect(control, nullptr, TRUE);
    }
}

void SetVisible(ControlId control, bool visible) {
    if (HWND window = AnyControlOf(control)) {
        ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
    }
}

std::int32_t GetCheckState(ControlId radioBox) {
    HWND control = ControlOf(radioBox, ControlType::RadioBox);
    return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

std::int32_t GetCurrentSelection(ControlId comboBox) {
    HWND control = ControlOf(comboBox, ControlType::ComboBox);
    if (control == nullptr) {
        return -1;
    }
    return static_cast<std::int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
}

void SetTitle(std::string_view title) {
    if (HWND frame = Loaded().frame) {
        SetWindowTextW(frame, WideFromCp936(title).c_str());
    }
}

void SetAlwaysOnTop(bool onTop) {
    if (HWND frame = Loaded().frame) {
        SetWindowPos(frame, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

} // namespace platform
