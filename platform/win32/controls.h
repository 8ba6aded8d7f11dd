#pragma once
// One child window per template row: the control type gives the window class
// and default styles, the row's look adjusts them.
#include "platform/window.h"

#include <windows.h>

#include <cstddef>
#include <span>

namespace platform::win32 {

// WM_COMMAND ids of the controls: kFirstControlId + row index.
inline constexpr int kFirstControlId = 1000;
// WM_TIMER ids of the timers: kFirstTimerId + row index.
inline constexpr UINT_PTR kFirstTimerId = 1;

struct ControlFonts {
    HFONT standard; // the default GUI font
    HFONT song12;   // for rows whose look asks for "宋体" at 12 pixels
};

struct ControlStyle {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Radio boxes that follow each other form one group; the control after the run
// starts the next group, so the run is closed on both sides.
bool StartsGroup(std::span<const ControlTemplate> rows, std::size_t index);

ControlStyle StyleOf(const ControlTemplate& row, bool startsGroup);

// Makes each list item one pixel higher than the font's line. A new font sets
// a list's items back to the line, so this is done again each time the list is
// about to open, before the combo box sizes the list by its items.
void SetListItemHeight(HWND combo);
// Wine's combo box trims an opened list to its items when they all fit, which
// can end it short of the height that the box and its opened list must reach
// together. Once the list is open, this adds empty rows below the items until
// they reach it, as far as the screen lets them.
void ExtendOpenedList(HWND combo);

// Creates the row's child window, not yet visible; nullptr when that fails.
// Timers have no window: they are not for this function.
HWND CreateControl(HWND parent, const ControlTemplate& row, ControlId id, bool startsGroup,
                   const ControlFonts& fonts);

} // namespace platform::win32
