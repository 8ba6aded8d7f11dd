// The table of Windows functions that process/ calls, bound to the real
// kernel32 and user32 functions. Each entry only converts between the portable
// types of the table and the Windows ones.

// This file binds the ANSI forms (Process32First, PROCESSENTRY32): keep a
// project-wide UNICODE from turning them into the wide ones.
#undef UNICODE
#undef _UNICODE

#include "process/windows_api.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cstddef>
#include <cstdint>

namespace {

using process::Address;
using process::KernelHandle;
using process::ProcessEntry;
using process::WindowHandle;

// The Process32 functions fill a ProcessEntry through a PROCESSENTRY32 pointer, so the size and
// these offsets have to agree. A mismatch stops the build here instead of letting the system write
// into the wrong fields.
static_assert(sizeof(ProcessEntry) == sizeof(PROCESSENTRY32));
static_assert(offsetof(ProcessEntry, size) == offsetof(PROCESSENTRY32, dwSize));
static_assert(offsetof(ProcessEntry, processId) == offsetof(PROCESSENTRY32, th32ProcessID));
static_assert(offsetof(ProcessEntry, exeFile) == offsetof(PROCESSENTRY32, szExeFile));
static_assert(sizeof(ProcessEntry::exeFile) == sizeof(PROCESSENTRY32::szExeFile));
static_assert(sizeof(WindowHandle) == sizeof(HWND), "window handles pass through unchanged");
// Equal widths let a HANDLE make the round trip through KernelHandle without losing bits, so the
// null handle stays 0.
static_assert(sizeof(KernelHandle) == sizeof(HANDLE));

// The step through intptr_t brings the number to pointer width before it becomes a handle. 0 turns
// into the null HWND, and FromHwnd reverses the conversion exactly.
HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
}

WindowHandle FromHwnd(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<std::intptr_t>(window));
}

HANDLE ToHandle(KernelHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

KernelHandle FromHandle(HANDLE handle) {
    return reinterpret_cast<KernelHandle>(handle);
}

// The address belongs to the target process. The pointer made from it is only handed to the system
// and must not be dereferenced here.
const void* ToPointer(Address address) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
}

// A refused or failed open comes back as 0, because OpenProcess reports failure with a null
// handle.
KernelHandle BoundOpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId) {
    return FromHandle(OpenProcess(access, inherit ? TRUE : FALSE, processId));
}

bool BoundReadProcessMemory(KernelHandle process, Address address, void* buffer,
                            std::uint32_t size) {
    // The null last argument gives up the byte count. None is needed: the system call fails when
    // part of the range cannot be read, so true means that all size bytes arrived.
    return ReadProcessMemory(ToHandle(process), ToPointer(address), buffer, size, nullptr) != FALSE;
}

bool BoundWriteProcessMemory(KernelHandle process, Address address, const void* buffer,
                             std::uint32_t size) {
    // WriteProcessMemory wants a non-const target pointer. The const_cast only satisfies that
    // signature; nothing in this process is changed through it.
    return WriteProcessMemory(ToHandle(process), const_cast<void*>(ToPointer(address)), buffer,
                              size, nullptr) != FALSE;
}

bool BoundCloseHandle(KernelHandle handle) {
    return CloseHandle(ToHandle(handle)) != FALSE;
}

// EnumWindows takes one LPARAM; it carries the caller's callback and value.
struct EnumContext {
    process::EnumWindowsCallback callback;
    std::intptr_t value;
};

// A callback result of 0 ends the enumeration. EnumWindows then returns FALSE, so BoundEnumWindows
// gives false for an early stop as well as for a real failure.
BOOL CALLBACK ForwardEnumeratedWindow(HWND window, LPARAM context) {
    const auto& forward = *reinterpret_cast<const EnumContext*>(context);
    return forward.callback(FromHwnd(window), forward.value) != 0 ? TRUE : FALSE;
}

bool BoundEnumWindows(process::EnumWindowsCallback callback, std::intptr_t value) {
    // The context can live on the stack because EnumWindows makes all its callbacks before it
    // returns.
    EnumContext context{callback, value};
    return EnumWindows(ForwardEnumeratedWindow, reinterpret_cast<LPARAM>(&context)) != FALSE;
}

bool BoundIsWindowVisible(WindowHandle window) {
    return IsWindowVisible(ToHwnd(window)) != FALSE;
}

// The size counts the terminating zero, so a size of 255 stores at most 254 bytes of text. The
// result leaves the zero out, and 0 can mean an empty title or a failure.
std::int32_t BoundGetWindowTextA(WindowHandle window, char* buffer, std::int32_t size) {
    return GetWindowTextA(ToHwnd(window), buffer, size);
}

std::int32_t BoundGetClassNameA(WindowHandle window, char* buffer, std::int32_t size) {
    return GetClassNameA(ToHwnd(window), buffer, size);
}

std::uint32_t BoundGetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) {
    // DWORD and uint32_t are distinct types here, so the id passes through a local. Starting from
    // the caller's value keeps that value when the call fails without writing an id.
    DWORD id = processId != nullptr ? *processId : 0;
    const DWORD threadId = GetWindowThreadProcessId(ToHwnd(window), processId ? &id : nullptr);
    if (processId != nullptr) {
        *processId = id;
    }
    return threadId;
}

// A parent of 0 searches the top-level windows, a childAfter of 0 starts at the first of them, and
// a null class or window name matches any.
WindowHandle BoundFindWindowExA(WindowHandle parent, WindowHandle childAfter, const char* className,
                                const char* windowName) {
    return FromHwnd(FindWindowExA(ToHwnd(parent), ToHwnd(childAfter), className, windowName));
}

// The table's "no handle" is 0; a failed snapshot is INVALID_HANDLE_VALUE.
KernelHandle BoundCreateToolhelp32Snapshot(std::uint32_t flags, std::uint32_t processId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(flags, processId);
    return snapshot == INVALID_HANDLE_VALUE ? 0 : FromHandle(snapshot);
}

// The caller has to set the entry's size field beforehand, or the system rejects the call. False
// means that no entry was filled in, be it from an error or an empty list.
bool BoundProcess32First(KernelHandle snapshot, ProcessEntry* entry) {
    return Process32First(ToHandle(snapshot), reinterpret_cast<PROCESSENTRY32*>(entry)) != FALSE;
}

// Overwrites the same entry with the next process. False is the normal end of the walk.
bool BoundProcess32Next(KernelHandle snapshot, ProcessEntry* entry) {
    return Process32Next(ToHandle(snapshot), reinterpret_cast<PROCESSENTRY32*>(entry)) != FALSE;
}

} // namespace

namespace process {

// Constant-initialised: in place before any constructor of any file runs.
constinit WindowsApi windowsApi{
    .OpenProcess = BoundOpenProcess,
    .ReadProcessMemory = BoundReadProcessMemory,
    .WriteProcessMemory = BoundWriteProcessMemory,
    .CloseHandle = BoundCloseHandle,
    .EnumWindows = BoundEnumWindows,
    .IsWindowVisible = BoundIsWindowVisible,
    .GetWindowTextA = BoundGetWindowTextA,
    .GetClassNameA = BoundGetClassNameA,
    .GetWindowThreadProcessId = BoundGetWindowThreadProcessId,
    .FindWindowExA = BoundFindWindowExA,
    .CreateToolhelp32Snapshot = BoundCreateToolhelp32Snapshot,
    .Process32First = BoundProcess32First,
    .Process32Next = BoundProcess32Next,
};

} // namespace process
