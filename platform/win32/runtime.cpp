// Start-up, the message loop and the ways the program ends.
#include "platform/window.h"

#include "platform/win32/text_codec.h"
#include "platform/win32/window_state.h"

namespace platform {
namespace {

struct ExitRoutine {
    Handler routine = nullptr;
    bool ran = false;
};

ExitRoutine& TheExitRoutine() {
    static ExitRoutine exitRoutine;
    return exitRoutine;
}

} // namespace

// The window class is registered here; should that fail, loading the window
// fails and reports it.
void InitRuntime() {
    win32::RegisterMainWindowClass();
}

void RegisterExitRoutine(Handler routine) {
    TheExitRoutine().routine = routine;
}

void RunMessageLoop() {
    MSG message;
    while (win32::MainFrame() != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and arrow keys move between the controls as in a dialog.
        HWND frame = win32::MainFrame();
        if (frame != nullptr && IsDialogMessageW(frame, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void EndProgram(std::int32_t exitCode) {
    ExitRoutine& exitRoutine = TheExitRoutine();
    if (exitRoutine.routine != nullptr && !exitRoutine.ran) {
        exitRoutine.ran = true;
        exitRoutine.routine();
    }
    win32::ReleaseWindowResources();
    ExitProcess(static_cast<UINT>(exitCode));
}

void RaiseFatalError(std::int32_t code, std::string_view message) {
    const std::wstring text = win32::WideFromCp936(FatalErrorText(code, message));
    const std::wstring title = win32::WideFromCp936("错误");
    MessageBoxW(win32::MainFrame(), text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    ExitProcess(static_cast<UINT>(-1));
}

} // namespace platform
