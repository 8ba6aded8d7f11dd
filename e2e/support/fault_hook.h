#pragma once
// Shared by the fault hook (programs/fault_hook.cpp, a DLL that SetWindowsHookEx loads
// into trainer.exe) and the tests that arm it: its procedures and the names of
// the events that arm them, "e2e.fault_hook.<pid>.<id>.<what>". Only a test
// creates these events, so the hook does nothing unless armed.
//
// kAtSetTextProc (WH_CALLWNDPROC), as the trainer's window thread is about to
// set the text of the control with that id:
//   - "reached": signals it, then waits until "release" is signalled;
//   - "exhausted": once, runs the trainer's heap out: every allocation of
//     trainer.exe fails from there on, until the test signals "give-back";
//     signals it.
// kHoldTicksProc (WH_GETMESSAGE): drops the ticks of the timer with that id
//   while "ticks-release" is there and not signalled.
// kFailCreateProc (WH_CBT): fails the creation of the frame's control with
//   that id while "fail-create" is there and not signalled.
#include <windows.h>

#include <cstdio>
#include <string>

namespace e2e::fault_hook {

inline constexpr const char* kDllName = "fault_hook.dll";
inline constexpr const char* kAtSetTextProc = "AtSetText";
inline constexpr const char* kHoldTicksProc = "HoldTicks";
inline constexpr const char* kFailCreateProc = "FailCreate";

inline constexpr const char* kReached = "reached";
inline constexpr const char* kRelease = "release";
inline constexpr const char* kExhausted = "exhausted";
inline constexpr const char* kGiveBack = "give-back";
inline constexpr const char* kTicksRelease = "ticks-release";
inline constexpr const char* kFailCreate = "fail-create";

// A hold lets go by itself after this long, so a failed test cannot leave the
// trainer held.
inline constexpr DWORD kLongestHoldMs = 30000;

inline std::string EventName(DWORD processId, UINT_PTR id, const char* what) {
    char name[96];
    std::snprintf(name, sizeof name, "e2e.fault_hook.%lu.%lu.%s",
                  static_cast<unsigned long>(processId), static_cast<unsigned long>(id), what);
    return name;
}

} // namespace e2e::fault_hook
