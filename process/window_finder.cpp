/*
 * Finds a top-level window by program name, class and part of its title, and finds process ids by
 * program name or window. A search first lists the visible windows: EnumWindows calls back once
 * per window, CollectWindow appends to the shared WindowList, and EnumerateVisibleWindows moves
 * the result to its caller. As that one list is used without a lock, enumerations must not
 * overlap. Lookups answer -1 when nothing is found.
 */
#include "process/window_finder.h"

#include "platform/text.h"
#include "process/unique_handle.h"

#include <algorithm>

namespace process {

// Null until first needed and again after FreeWindowList; the next enumeration makes a new one.
std::unique_ptr<WindowInfoList> WindowList;

namespace {

constexpr std::int32_t kTextBufferSize = 256;
constexpr std::int32_t kTextReadLimit = 255; // includes the terminating zero

// The list the callback collects into. Made here when CreateWindowList has
// not run, so an enumeration never depends on start-up order.
WindowInfoList& CollectedWindows() {
    if (!WindowList) {
        CreateWindowList();
    }
    return *WindowList;
}

std::int32_t CollectWindowCallback(WindowHandle window, std::intptr_t /*value*/) {
    CollectWindow(window);
    return 1; // visible or not, go on through every top-level window
}

// The buffer's content up to its first zero byte; at most 254 bytes even when
// a failed call left the buffer without one.
std::string TextOfBuffer(const std::string& buffer) {
    // Without a zero byte, find returns npos, the largest size_t, and min picks 254.
    return buffer.substr(0, std::min(buffer.find('\0'), std::size_t{kTextReadLimit - 1}));
}

} // namespace

// Replaces any existing list, which invalidates references to it, so it must not run during an
// enumeration.
void CreateWindowList() {
    WindowList = std::make_unique<WindowInfoList>();
}

void FreeWindowList() {
    WindowList.reset();
}

std::int32_t EnumerateVisibleWindows(WindowInfoList& list) {
    WindowInfoList& collected = CollectedWindows();
    collected.clear();
    windowsApi.EnumWindows(CollectWindowCallback, 0);
    list = std::move(collected);
    // A moved-from list has no guaranteed content; clearing it makes it certainly empty.
    collected.clear();
    return static_cast<std::int32_t>(list.size());
}

void CollectWindow(WindowHandle window) {
    if (!windowsApi.IsWindowVisible(window)) {
        return;
    }
    std::string titleBuffer = platform::GetBlankText(kTextBufferSize);
    std::string classBuffer = platform::GetBlankText(kTextBufferSize);
    windowsApi.GetWindowTextA(window, titleBuffer.data(), kTextReadLimit);
    windowsApi.GetClassNameA(window, classBuffer.data(), kTextReadLimit);
    std::uint32_t processId = 0;
    const std::uint32_t threadId = windowsApi.GetWindowThreadProcessId(window, &processId);
    CollectedWindows().push_back(
        {window, processId, threadId, TextOfBuffer(classBuffer), TextOfBuffer(titleBuffer)});
}

// Empty criteria are ignored, and a window must meet all the others. The first match in
// enumeration order wins.
WindowHandle FindTargetWindow(std::string_view exeName, std::string_view className,
                              std::string_view titlePart) {
    if (exeName.empty() && className.empty() && titlePart.empty()) {
        return -1;
    }
    if (exeName.empty() && titlePart.empty()) {
        // A string_view need not end in a zero byte, so the class name is copied for the C call.
        // This shortcut skips the visibility test, so a hidden window can match as well.
        const std::string classText(className);
        const WindowHandle window = windowsApi.FindWindowExA(0, 0, classText.c_str(), nullptr);
        return window == 0 ? -1 : window;
    }
    WindowInfoList windows;
    EnumerateVisibleWindows(windows);
    for (const WindowInfo& info : windows) {
        // Only the first listed process of that name counts: with two copies running, windows of
        // the second are passed over.
        if (!exeName.empty() &&
            static_cast<ProcessId>(info.processId) != FindProcessIdByExeName(exeName)) {
            continue;
        }
        if (!className.empty() && info.className != className) {
            continue;
        }
        if (!titlePart.empty() && platform::FindText(info.title, titlePart, 1, false) == -1) {
            continue;
        }
        return info.window;
    }
    return -1;
}

ProcessId FindProcessIdByExeName(std::string_view exeName) {
    const SnapshotHandle snapshot(windowsApi.CreateToolhelp32Snapshot(kSnapAll, 0));
    if (!snapshot.IsValid()) {
        return -1;
    }
    ProcessEntry entry{};
    // Process32First checks this size and fails if it is not set.
    entry.size = sizeof entry;
    for (bool filled = windowsApi.Process32First(snapshot.get(), &entry); filled;
         filled = windowsApi.Process32Next(snapshot.get(), &entry)) {
        const std::string_view exeFile(entry.exeFile, sizeof entry.exeFile);
        // The name is cut at its zero byte so that the rest of the array does not count. The
        // comparison is exact, including case: "Game.exe" does not match "game.exe".
        if (exeFile.substr(0, exeFile.find('\0')) == exeName) {
            return static_cast<ProcessId>(entry.processId);
        }
    }
    return -1;
}

ProcessId GetWindowProcessId(WindowHandle window) {
    // Stays 0 when the window handle is not valid, which the return turns into -1.
    std::uint32_t processId = 0;
    windowsApi.GetWindowThreadProcessId(window, &processId);
    return processId == 0 ? -1 : static_cast<ProcessId>(processId);
}

} // namespace process
