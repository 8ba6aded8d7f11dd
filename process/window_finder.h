#pragma once
// Finds the game's window among the visible top-level windows and the process
// behind it.
#include "process/windows_api.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace process {

struct WindowInfo {
    WindowHandle window;
    std::uint32_t processId; // 0 when the system gave none
    std::uint32_t threadId;  // kept, read by nobody
    std::string className;   // at most 254 bytes
    std::string title;       // at most 254 bytes
};

using WindowInfoList = std::vector<WindowInfo>;

// The one list the enumeration callback fills; empty between enumerations.
extern std::unique_ptr<WindowInfoList> WindowList;

void CreateWindowList();
void FreeWindowList();

// Replaces the caller's list with the visible top-level windows, in
// enumeration order; gives their count.
std::int32_t EnumerateVisibleWindows(WindowInfoList& list);
void CollectWindow(WindowHandle window);

// Each filter is on exactly when its text is not empty. Never 0: a window, or -1.
WindowHandle FindTargetWindow(std::string_view exeName, std::string_view className,
                              std::string_view titlePart);
ProcessId FindProcessIdByExeName(std::string_view exeName);
ProcessId GetWindowProcessId(WindowHandle window);

} // namespace process
