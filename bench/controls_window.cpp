// trainer.exe's window made the plainest way, by direct Win32 calls and no
// window layer: the same frame and the same 66 standard controls, with the
// same classes, styles, rectangles, fonts and combo box items, made from the
// last row to the first, stacked row 1 on top and shown in row order. Built as
// trainer.exe is, it is the floor for the trainer's start-up time.
//
// Left out, as the trainer's own work and not its window's: the icon, the
// status timer, the always-on-top of the created handler, the window list and
// the keyboard handling of the message loop.
#include "bench/bare_program.h"
#include "platform/win32/controls.h"
#include "platform/win32/text_codec.h"
#include "trainer/main_window.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using platform::ControlType;
using platform::win32::kFirstControlId;
using platform::win32::kTextCodePage;

// What makes a row's control, from the trainer's window template. Copied at
// compile time, so the handlers that the template names are not linked in.
struct Row {
    ControlType type;
    platform::Rect rect;
    std::string_view caption;
    std::span<const std::string_view> items;
    platform::Look look;
};

constexpr auto kRows = [] {
    std::array<Row, trainer::window_rows::kRows.size()> rows{};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const platform::ControlTemplate& row = trainer::window_rows::kRows[index];
        rows[index] = {row.type, row.rect, row.caption, row.items, row.look};
    }
    return rows;
}();

// Every text of the template fits: its UTF-16 units are never more than its
// code page 936 bytes.
constexpr std::size_t kMaxTextLength = 255;
static_assert(std::ranges::all_of(kRows, [](const Row& row) {
    return row.caption.size() <= kMaxTextLength &&
           std::ranges::all_of(row.items, [](auto item) { return item.size() <= kMaxTextLength; });
}));

struct WideText {
    wchar_t text[kMaxTextLength + 1];
};

WideText Wide(std::string_view cp936) {
    WideText wide{};
    if (cp936.empty()) {
        return wide;
    }
    MultiByteToWideChar(kTextCodePage, 0, cp936.data(), static_cast<int>(cp936.size()), wide.text,
                        kMaxTextLength);
    return wide;
}

constexpr const wchar_t* kFrameClass = L"ControlsWindow";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kComboWithListMinHeight = 160;

LRESULT OnCtlColorStatic(HDC dc, HWND control) {
    const auto index = static_cast<std::size_t>(GetDlgCtrlID(control) - kFirstControlId);
    const bool red = index < kRows.size() && kRows[index].look.redText;
    SetTextColor(dc, red ? RGB(255, 0, 0) : RGB(0, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

struct Font {
    HFONT handle;
    int lineHeight;
};

Font Measured(HDC screen, HFONT font) {
    SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    return {font, metrics.tmHeight};
}

DWORD LabelStyle(const platform::Look& look) {
    if (look.wraps) {
        return look.rightAligned ? SS_RIGHT : SS_LEFT;
    }
    return (look.rightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP) | SS_CENTERIMAGE;
}

// A radio box after another control, and the control after the last radio box.
DWORD GroupStyle(std::size_t index) {
    const auto isRadio = [](std::size_t at) { return kRows[at].type == ControlType::RadioBox; };
    return index > 0 && isRadio(index) != isRadio(index - 1) ? WS_GROUP : 0;
}

struct Window {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    int height;
};

Window WindowFor(const Row& row, int lineHeight) {
    switch (row.type) {
    case ControlType::Label:
        return {L"Static", SS_NOPREFIX | LabelStyle(row.look), 0, row.rect.height};
    case ControlType::EditBox:
        return {L"Edit", WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT, WS_EX_CLIENTEDGE,
                std::max(row.rect.height, lineHeight + 2 * GetSystemMetrics(SM_CYEDGE))};
    case ControlType::Button:
        return {L"Button", WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER, 0, row.rect.height};
    case ControlType::RadioBox:
        return {L"Button", WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT | BS_VCENTER, 0,
                row.rect.height};
    case ControlType::ComboBox:
        return {L"ComboBox", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
                std::max(row.rect.height, kComboWithListMinHeight + lineHeight + 1)};
    case ControlType::Timer:
        break;
    }
    return {};
}

HWND CreateControl(HWND frame, std::size_t index, const Font& font) {
    const Row& row = kRows[index];
    const Window window = WindowFor(row, font.lineHeight);
    const bool captioned = row.type != ControlType::ComboBox && row.type != ControlType::EditBox;
    const WideText caption = Wide(captioned ? row.caption : std::string_view());
    HWND control = CreateWindowExW(
        window.exStyle, window.className, caption.text, WS_CHILD | GroupStyle(index) | window.style,
        row.rect.left, row.rect.top, row.rect.width, window.height, frame,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)),
        GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle), FALSE);
    if (row.type == ControlType::EditBox) {
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    }
    if (row.type == ControlType::ComboBox) {
        for (std::string_view item : row.items) {
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).text));
        }
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        const LRESULT itemHeight = SendMessageW(control, CB_GETITEMHEIGHT, 0, 0);
        if (itemHeight > 0 && GetComboBoxInfo(control, &parts) && parts.hwndList != nullptr) {
            SendMessageW(parts.hwndList, LB_SETITEMHEIGHT, 0, itemHeight + 1);
        }
        SendMessageW(control, CB_LIMITTEXT, 0, 0);
        SetWindowTextW(control, Wide(row.caption).text);
    }
    return control;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    bench::RegisterFrameClass(instance, WindowProc, kFrameClass);

    // The default GUI font, its character height taken as the cell height.
    LOGFONTW guiFont{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof guiFont, &guiFont);
    guiFont.lfHeight = std::abs(guiFont.lfHeight);
    const HFONT standardFont = CreateFontIndirectW(&guiFont);
    const HFONT song12 = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, L"宋体");
    // The line heights that size the edit and combo boxes.
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ screenFont = GetCurrentObject(screen, OBJ_FONT);
    const Font standard = Measured(screen, standardFont);
    const Font song = Measured(screen, song12);
    SelectObject(screen, screenFont);
    ReleaseDC(nullptr, screen);

    const int width = trainer::MainWindow.width;
    const int height = trainer::MainWindow.height;
    const HWND frame = CreateWindowExW(0, kFrameClass, L"", kFrameStyle,
                                       (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                       (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                       nullptr, nullptr, instance, nullptr);
    if (frame == nullptr) {
        return 1;
    }
    std::array<HWND, kRows.size()> controls{};
    for (std::size_t index = kRows.size(); index-- > 0;) {
        if (kRows[index].type != ControlType::Timer) {
            const Font& font = kRows[index].look.songTypeface12 ? song : standard;
            controls[index] = CreateControl(frame, index, font);
            if (controls[index] == nullptr) {
                return 1;
            }
        }
    }
    HWND above = HWND_TOP;
    for (HWND control : controls) {
        if (control != nullptr) {
            SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            above = control;
        }
    }
    for (HWND control : controls) {
        if (control != nullptr) {
            ShowWindow(control, SW_SHOWNA);
        }
    }
    ShowWindow(frame, SW_SHOW);
    SetForegroundWindow(frame);
    UpdateWindow(frame);

    bench::RunMessageLoop();
    DeleteObject(song12);
    DeleteObject(standardFont);
    return 0;
}
