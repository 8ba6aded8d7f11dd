#pragma once
// What the two programs that trainer.exe's start-up is held against share:
// their frame's window class and the plain message loop.
#include <windows.h>

namespace bench {

inline void RegisterFrameClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

inline void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace bench
