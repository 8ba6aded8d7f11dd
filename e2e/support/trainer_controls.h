#pragma once
// trainer.exe seen from another process: started, its controls found where
// their rows of the window template put them, and their texts read. Controls
// are named as the trainer's code names them (trainer::kMoneyLabel ...), or,
// for one that code does not touch, trainer::Control("标签29"). Shared by the
// tests that only look at the window and by both ways of driving it
// (trainer_driver, trainer_messages). Failures throw std::runtime_error.
#include "e2e/support/harness.h"
#include "platform/window.h"
#include "testing/game_layout.h"
#include "trainer/main_window.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The control's row of the window template.
const platform::ControlTemplate& RowOf(platform::ControlId control);
// Its template name (code page 936 bytes), and the same as UTF-8 for a test's messages.
std::string NameOf(platform::ControlId control);
std::string ReadableName(platform::ControlId control);
// The window class the window layer gives a control type; "" for a timer,
// which has no window.
const char* ClassFor(platform::ControlType type);
std::string ClassOf(HWND window);
// The WM_COMMAND id of the control.
int CommandId(platform::ControlId control);
// The WM_TIMER id of the status timer "时钟1".
UINT_PTR StatusTimerId();

// Where a child window lies in its parent's client area.
RECT RectInParent(HWND child, HWND parent);
// The control's window: the child with its id, of its row's class and at its
// row's place.
HWND ControlWindow(HWND trainerWindow, platform::ControlId control);
// A window's text as UTF-16, and as code page 936 bytes: read whole by one
// WM_GETTEXT, so a text the trainer is changing is seen before or after, never half.
std::wstring WideText(HWND window);
std::string ControlText(HWND window);

// A control and the text it shows (code page 936 bytes).
struct ShownText {
    platform::ControlId control;
    std::string text;
};
// What a member load shows of the member's record, in the order of its reads;
// the second value row shows stamina or, for a member with spirit, spirit.
std::vector<ShownText> LoadedFields(const game_layout::MemberValues& values, bool spirit);

// A running trainer's window and controls, read from outside; both ways of
// driving it (TrainerDriver, TrainerByMessages) read it so.
class TrainerWindow {
  public:
    explicit TrainerWindow(RunningTrainer trainer) : trainer_(std::move(trainer)) {}

    ChildProcess& Process() { return trainer_.process; }
    const ChildProcess& Process() const { return trainer_.process; }
    HWND Window() const { return trainer_.window; }
    DWORD ThreadId() const;

    HWND Control(platform::ControlId control) const;
    std::string Title() const;                           // code page 936 bytes
    std::string Text(platform::ControlId control) const; // code page 936 bytes
    bool IsShown(platform::ControlId control) const;

  protected:
    RunningTrainer trainer_;
};

} // namespace e2e
