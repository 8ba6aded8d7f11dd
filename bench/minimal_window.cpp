// The least a Win32 program does to show a window: register a class, make the
// window, show it, run the message loop. Built as trainer.exe is, it shows
// what a Win32 program's start-up costs before any control.
#include "bench/bare_program.h"

#include <windows.h>

namespace {

constexpr const wchar_t* kWindowClass = L"MinimalWindow";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    bench::RegisterFrameClass(instance, WindowProc, kWindowClass);
    const HWND window = CreateWindowExW(
        0, kWindowClass, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
        220, 402, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    bench::RunMessageLoop();
    return 0;
}
