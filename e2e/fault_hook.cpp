// A WH_CALLWNDPROC hook, in a DLL that SetWindowsHookEx loads into trainer.exe:
// it holds the trainer's window thread at the moment it sets one control's
// text, so a test can act at an exact point inside a handler, e.g. end the game
// between two reads of a member load. See fault_hook.h for how it is armed.
#include "e2e/fault_hook.h"

namespace {

// Holds the thread when the test has armed a hold for this control.
void HoldIfArmed(HWND control) {
    const DWORD processId = GetCurrentProcessId();
    const int controlId = GetDlgCtrlID(control);
    const HANDLE reached = OpenEventA(
        EVENT_MODIFY_STATE, FALSE, e2e::fault_hook::ReachedEventName(processId, controlId).c_str());
    if (reached == nullptr) {
        return;
    }
    const HANDLE release = OpenEventA(
        SYNCHRONIZE, FALSE, e2e::fault_hook::ReleaseEventName(processId, controlId).c_str());
    SetEvent(reached);
    if (release != nullptr) {
        WaitForSingleObject(release, e2e::fault_hook::kLongestHoldMs);
        CloseHandle(release);
    }
    CloseHandle(reached);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    HoldAtSetText(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == WM_SETTEXT) {
            HoldIfArmed(call.hwnd);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
