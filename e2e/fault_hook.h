#pragma once
// Shared by the hold hook (fault_hook.cpp, a DLL loaded into trainer.exe) and
// the tests that arm it: the names of the two events of one hold.
//
// The hook holds the trainer's window thread when that thread sets the text of
// the control with a given id: before the text is set, it signals
// "<pid>.<control id>.reached" and waits for "<pid>.<control id>.release".
// Only a test creates these events, so the hook does nothing unless armed.
#include <windows.h>

#include <cstdio>
#include <string>

namespace e2e::fault_hook {

inline constexpr const char* kDllName = "fault_hook.dll";
inline constexpr const char* kHookProcName = "HoldAtSetText";
// The hook lets go by itself after this long, so a failed test cannot leave
// the trainer held.
inline constexpr DWORD kLongestHoldMs = 30000;

inline std::string EventName(DWORD processId, int controlId, const char* which) {
    char name[96];
    std::snprintf(name, sizeof name, "e2e.fault_hook.%lu.%d.%s",
                  static_cast<unsigned long>(processId), controlId, which);
    return name;
}

inline std::string ReachedEventName(DWORD processId, int controlId) {
    return EventName(processId, controlId, "reached");
}

inline std::string ReleaseEventName(DWORD processId, int controlId) {
    return EventName(processId, controlId, "release");
}

} // namespace e2e::fault_hook
