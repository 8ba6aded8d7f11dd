#pragma once
// trainer.exe seen from another process: started, its controls found by the
// names of its window template's rows, and their texts read. Shared by the
// tests that only look at the window and by both ways of driving it
// (trainer_driver, trainer_messages). Failures throw std::runtime_error.
#include "e2e/harness.h"
#include "platform/window.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace e2e {

inline constexpr const char* kTrainerExe = "trainer.exe";
inline constexpr const char* kTrainerWindowClass = "TrainerMainWindow";
// The two titles a tick of the status timer sets.
inline constexpr const char* kGameFoundTitle = "轩辕五之一剑凌云山海情";
inline constexpr const char* kGameMissingTitle = "游戏未运行!";
// How long a message sent to the trainer may wait for its answer (ms).
inline constexpr UINT kAnswerTimeoutMs = 10000;

// A running trainer whose window has been shown.
struct RunningTrainer {
    ChildProcess process;
    HWND window;
};

// Starts trainer.exe from the test's folder and waits until its window shows.
RunningTrainer StartTrainer();
// Waits until the window of a trainer already started shows.
RunningTrainer ShownTrainer(ChildProcess process);

// The row of the window template with that name (e.g. "编辑框1").
const platform::ControlTemplate& RowNamed(std::string_view name);
// The window class the window layer gives a control type; "" for a timer,
// which has no window.
const char* ClassFor(platform::ControlType type);
std::string ClassOf(HWND window);
// The WM_COMMAND id of the row's control.
int ControlId(std::string_view name);
// The WM_TIMER id of the status timer "时钟1".
UINT_PTR StatusTimerId();

// Where a child window lies in its parent's client area.
RECT RectInParent(HWND child, HWND parent);
// The control window of the row with that name: the child with its id, of its
// row's class and at its row's place.
HWND ControlWindow(HWND trainerWindow, std::string_view name);
// A window's text as UTF-16, and as code page 936 bytes: read whole by one
// WM_GETTEXT, so a text the trainer is changing is seen before or after, never half.
std::wstring WideText(HWND window);
std::string ControlText(HWND window);

} // namespace e2e
