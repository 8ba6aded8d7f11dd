#pragma once
// What the window layer's start-up and shutdown share with the window itself.
#include <windows.h>

namespace platform::win32 {

// The icon in the program's resources (trainer.rc); a program without one gets
// the system's application icon.
inline constexpr const wchar_t* kIconResourceName = L"TRAINER_ICON";
inline constexpr const wchar_t* kWindowClassName = L"TrainerMainWindow";

bool RegisterMainWindowClass();
HWND MainFrame(); // nullptr before the window is loaded
// From here on no handler runs: the timers are killed and every event that
// still comes is dropped. False when they had been stopped already.
bool StopHandlers();
void ReleaseWindowResources();

} // namespace platform::win32
