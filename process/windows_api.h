#pragma once
// The one table through which process/ reaches kernel32 and user32. The Windows
// build binds it to the real functions; native tests install a fake desktop.
// Portable types only: no <windows.h> here.
#include <cstdint>

namespace process {

using KernelHandle = std::uintptr_t; // process or snapshot handle; 0 is none
using WindowHandle = std::int32_t;   // a top-level window; 32 bits as the game's OS gives them
using Address = std::uint32_t;       // a virtual address in the game process
using ProcessId = std::int32_t;

inline constexpr std::uint32_t kProcessAllAccess = 0x1F0FFF;
inline constexpr std::uint32_t kSnapAll = 15; // TH32CS_SNAPALL

// The ANSI PROCESSENTRY32 as Process32First/Next fill it on 32-bit Windows.
struct ProcessEntry {
    std::uint32_t size;
    std::uint32_t usageCount;
    std::uint32_t processId;
    std::uint32_t defaultHeapId;
    std::uint32_t moduleId;
    std::uint32_t threadCount;
    std::uint32_t parentProcessId;
    std::int32_t basePriority;
    std::uint32_t flags;
    char exeFile[260];
};
static_assert(sizeof(ProcessEntry) == 296);

// Answers non-zero to go on enumerating.
using EnumWindowsCallback = std::int32_t (*)(WindowHandle window, std::intptr_t value);

struct WindowsApi {
    KernelHandle (*OpenProcess)(std::uint32_t access, bool inherit, std::uint32_t processId);
    // The count-transferred out-parameter is always NULL, so the seam leaves it out.
    bool (*ReadProcessMemory)(KernelHandle process, Address address, void* buffer,
                              std::uint32_t size);
    bool (*WriteProcessMemory)(KernelHandle process, Address address, const void* buffer,
                               std::uint32_t size);
    bool (*CloseHandle)(KernelHandle handle);
    bool (*EnumWindows)(EnumWindowsCallback callback, std::intptr_t value);
    bool (*IsWindowVisible)(WindowHandle window);
    std::int32_t (*GetWindowTextA)(WindowHandle window, char* buffer, std::int32_t size);
    std::int32_t (*GetClassNameA)(WindowHandle window, char* buffer, std::int32_t size);
    std::uint32_t (*GetWindowThreadProcessId)(WindowHandle window, std::uint32_t* processId);
    WindowHandle (*FindWindowExA)(WindowHandle parent, WindowHandle childAfter,
                                  const char* className, const char* windowName);
    KernelHandle (*CreateToolhelp32Snapshot)(std::uint32_t flags, std::uint32_t processId);
    bool (*Process32First)(KernelHandle snapshot, ProcessEntry* entry);
    bool (*Process32Next)(KernelHandle snapshot, ProcessEntry* entry);
};

// The table in use. The Windows build fills it with the real functions before
// any caller runs; tests replace it with their fake.
extern WindowsApi windowsApi;

} // namespace process
