#include "platform/win32/controls.h"

#include "platform/win32/text_codec.h"

#include <algorithm>

namespace platform::win32 {
namespace {

// A combo box's height includes its opened list.
constexpr int kComboWithListMinHeight = 160;

DWORD LabelAlignment(const Look& look) {
    if (look.wraps) {
        return look.rightAligned ? SS_RIGHT : SS_LEFT; // both break lines, from the top
    }
    // SS_CENTERIMAGE draws text on one line, centred vertically.
    return (look.rightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP) | SS_CENTERIMAGE;
}

int LineHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

// A one-line edit box is at least as high as its font's line and both edges.
int EditBoxHeight(const ControlTemplate& row, HFONT font) {
    return std::max(row.rect.height, LineHeight(font) + 2 * GetSystemMetrics(SM_CYEDGE));
}

int WindowHeight(const ControlTemplate& row, HFONT font) {
    switch (row.type) {
    case ControlType::EditBox:
        return EditBoxHeight(row, font);
    case ControlType::ComboBox:
        // The opened list shows whole items only and drops what is left over,
        // so room for one more list item keeps it from ending short.
        return std::max(row.rect.height, kComboWithListMinHeight + LineHeight(font) + 1);
    default:
        return row.rect.height;
    }
}

LRESULT Send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(control, message, wParam, lParam);
}

void FillComboBox(HWND combo, const ControlTemplate& row) {
    for (std::string_view item : row.items) {
        const std::wstring text = WideFromCp936(item);
        Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SetListItemHeight(combo);
    Send(combo, CB_LIMITTEXT, 0); // no length limit
    // The placeholder only fills the text field: no item becomes current.
    SetWindowTextW(combo, WideFromCp936(row.caption).c_str());
}

HWND ListOf(HWND combo) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    return GetComboBoxInfo(combo, &parts) ? parts.hwndList : nullptr;
}

} // namespace

// Counted from the font's line, which is a list's own item height, and not from
// the list's item height, which may hold the one set before. Set on the list
// itself: some combo boxes take CB_SETITEMHEIGHT for list items only when they
// are owner-drawn.
void SetListItemHeight(HWND combo) {
    if (HWND list = ListOf(combo)) {
        const auto font = reinterpret_cast<HFONT>(Send(combo, WM_GETFONT));
        Send(list, LB_SETITEMHEIGHT, 0, LineHeight(font) + 1);
    }
}

void ExtendOpenedList(HWND combo) {
    HWND list = ListOf(combo);
    RECT box{};
    RECT opened{};
    // A list opened above the box, where the screen ends below, is left as it is.
    if (list == nullptr || !GetWindowRect(combo, &box) || !GetWindowRect(list, &opened) ||
        opened.top < box.bottom) {
        return;
    }
    const auto itemHeight = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0));
    const int shortBy = kComboWithListMinHeight - (opened.bottom - box.top);
    if (itemHeight <= 0 || shortBy <= 0) {
        return;
    }
    // Whole rows: the list would trim a part of one off again.
    const int height =
        opened.bottom - opened.top + (shortBy + itemHeight - 1) / itemHeight * itemHeight;
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    if (!GetMonitorInfoW(MonitorFromRect(&box, MONITOR_DEFAULTTONEAREST), &screen) ||
        opened.top + height > screen.rcWork.bottom) {
        return;
    }
    SetWindowPos(list, nullptr, 0, 0, opened.right - opened.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool StartsGroup(std::span<const ControlTemplate> rows, std::size_t index) {
    if (index == 0 || index >= rows.size()) {
        return false;
    }
    const bool isRadio = rows[index].type == ControlType::RadioBox;
    const bool afterRadio = rows[index - 1].type == ControlType::RadioBox;
    return isRadio != afterRadio;
}

ControlStyle StyleOf(const ControlTemplate& row, bool startsGroup) {
    const DWORD child = WS_CHILD | (startsGroup ? WS_GROUP : 0);
    switch (row.type) {
    case ControlType::Label:
        return {L"Static", child | SS_NOPREFIX | LabelAlignment(row.look), 0};
    case ControlType::EditBox:
        return {L"Edit", child | WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT, WS_EX_CLIENTEDGE};
    case ControlType::Button:
        return {L"Button", child | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER, 0};
    case ControlType::RadioBox:
        return {L"Button", child | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT | BS_VCENTER, 0};
    case ControlType::ComboBox:
        return {L"ComboBox", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case ControlType::Timer:
        break;
    }
    return {nullptr, 0, 0};
}

HWND CreateControl(HWND parent, const ControlTemplate& row, ControlId id, bool startsGroup,
                   const ControlFonts& fonts) {
    const ControlStyle style = StyleOf(row, startsGroup);
    if (style.className == nullptr) {
        return nullptr;
    }
    HFONT font = row.look.songTypeface12 ? fonts.song12 : fonts.standard;
    const bool captioned = row.type != ControlType::ComboBox && row.type != ControlType::EditBox;
    const std::wstring caption = captioned ? WideFromCp936(row.caption) : std::wstring();
    HWND control =
        CreateWindowExW(style.exStyle, style.className, caption.c_str(), style.style, row.rect.left,
                        row.rect.top, row.rect.width, WindowHeight(row, font), parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + id.index)),
                        GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    Send(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (row.type == ControlType::EditBox) {
        Send(control, EM_SETLIMITTEXT, 0); // no length limit
    }
    if (row.type == ControlType::ComboBox) {
        FillComboBox(control, row);
    }
    return control;
}

} // namespace platform::win32
