// Start-up, the message loop and the ways the program ends.
#include "platform/window.h"

#include "platform/win32/text_codec.h"
#include "platform/win32/window_state.h"

#include <new>
#include <string>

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

// An exhausted heap ends the program in the fatal error box, like any fatal
// error. Its texts are made at start-up, so that showing them needs no heap.
struct HeapExhaustedBox {
    std::wstring text;
    std::wstring title;
};

HeapExhaustedBox& TheHeapExhaustedBox() {
    static HeapExhaustedBox box;
    return box;
}

// The box's own message loop delivers the window's ticks, clicks and picks:
// the handlers are stopped before it shows, so none runs on behind it, and
// the program ends after it. There is one box: a second fatal error while it
// is up (the heap running out again, say) ends the program at once.
[[noreturn]] void ShowFatalErrorBox(const wchar_t* text, const wchar_t* title) {
    if (win32::StopHandlers()) {
        MessageBoxW(win32::MainFrame(), text, title, MB_OK | MB_ICONERROR);
    }
    ExitProcess(static_cast<UINT>(-1));
}

void OnHeapExhausted() {
    const HeapExhaustedBox& box = TheHeapExhaustedBox();
    ShowFatalErrorBox(box.text.c_str(), box.title.c_str());
}

constexpr std::string_view kFatalErrorTitle = "错误";

} // namespace

// The window class is registered here; should that fail, loading the window
// fails and reports it.
void InitRuntime() {
    TheHeapExhaustedBox() = {win32::WideFromCp936(FatalErrorText(0, {})),
                             win32::WideFromCp936(kFatalErrorTitle)};
    std::set_new_handler(OnHeapExhausted);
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
    const std::wstring title = win32::WideFromCp936(kFatalErrorTitle);
    ShowFatalErrorBox(text.c_str(), title.c_str());
}

} // namespace platform
