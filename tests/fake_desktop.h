#pragma once
// A fake desktop behind process::windowsApi: top-level windows, processes with
// names and sparse memory, and a record of every call made through the seam.
//
//   fake::FakeDesktop& desktop = fake::Desktop();
//   desktop.AddProcess(42, "Swd5.exe");
//   desktop.AddWindow({.handle = 0x100, .title = "Swd5", .processId = 42});
//   desktop.Poke(42, 0x6E9504, {0x58, 0x02});
//   ... code under test ...
//   desktop.Peek(42, 0x6E9504, 2);  desktop.Calls();
//
// Derive test fixtures from fake::FakeDesktopTest: it installs a fresh desktop
// for each test and, at its end, checks that every handle handed out was
// closed exactly once.
#include "process/windows_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fake {

using process::Address;
using process::KernelHandle;
using process::WindowHandle;

inline constexpr KernelHandle kInvalidHandle = static_cast<KernelHandle>(-1);

struct Window {
    WindowHandle handle = 0; // neither 0 nor -1
    std::string title = {};
    std::string className = {};
    bool visible = true;
    std::uint32_t processId = 0; // 0: the system reports no process
    std::uint32_t threadId = 0;
};

// One call through the seam: the function's name, its number-like arguments
// in order (pointers left out) and its text argument, if any.
//   OpenProcess          {access, inherit, processId}
//   ReadProcessMemory    {handle, address, size}
//   WriteProcessMemory   {handle, address, size}, text = the bytes written
//   CloseHandle          {handle}
//   EnumWindows          {value}
//   IsWindowVisible      {window}
//   GetWindowTextA       {window, size}
//   GetClassNameA        {window, size}
//   GetWindowThreadProcessId {window, process id as it was before the call}
//   FindWindowExA        {parent, childAfter, windowName != nullptr}, text = class name
//   CreateToolhelp32Snapshot {flags, processId}
//   Process32First/Next  {snapshot, entry->size}
struct Call {
    std::string function;
    std::vector<std::int64_t> args;
    std::string text = {};
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Call& call);

class FakeDesktop {
  public:
    // --- Setting the scene.
    void AddProcess(std::uint32_t processId, std::string exeName);
    void AddWindow(Window window); // appended: enumeration follows insertion order
    Window& WindowOf(WindowHandle handle);
    void Poke(std::uint32_t processId, Address address, const std::vector<std::uint8_t>& bytes);

    // --- Injected failures. A process that does not exist also fails to open,
    // and memory that was never poked or written fails to read; a write to an
    // open process succeeds anywhere.
    bool failOpenProcess = false;
    bool failReads = false;
    // Asked before each read that would succeed; true makes it fail (it may
    // count, to fail only the n-th read of an address).
    std::function<bool(Address address)> readFails;
    bool failWrites = false;
    bool failEnumWindows = false;
    std::optional<KernelHandle> failSnapshotWith; // 0 or kInvalidHandle

    // --- Looking at the result. Peek fails the test on bytes never poked.
    std::vector<std::uint8_t> Peek(std::uint32_t processId, Address address,
                                   std::size_t count) const;
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsTo(std::string_view function) const;
    std::vector<std::string> CallNames() const;
    void ClearCalls() { calls_.clear(); }
    // Every handle that code must close: each OpenProcess result (the null
    // handle of a failed open too) and each snapshot taken. Against the closes.
    const std::vector<KernelHandle>& HandlesToClose() const { return handlesToClose_; }
    ::testing::AssertionResult EveryHandleClosedOnce() const;

    // --- The seam's functions, called through process::windowsApi.
    KernelHandle OpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId);
    bool ReadProcessMemory(KernelHandle process, Address address, void* buffer, std::uint32_t size);
    bool WriteProcessMemory(KernelHandle process, Address address, const void* buffer,
                            std::uint32_t size);
    bool CloseHandle(KernelHandle handle);
    bool EnumWindows(process::EnumWindowsCallback callback, std::intptr_t value);
    bool IsWindowVisible(WindowHandle window);
    std::int32_t GetWindowTextA(WindowHandle window, char* buffer, std::int32_t size);
    std::int32_t GetClassNameA(WindowHandle window, char* buffer, std::int32_t size);
    std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId);
    WindowHandle FindWindowExA(WindowHandle parent, WindowHandle childAfter, const char* className,
                               const char* windowName);
    KernelHandle CreateToolhelp32Snapshot(std::uint32_t flags, std::uint32_t processId);
    bool Process32First(KernelHandle snapshot, process::ProcessEntry* entry);
    bool Process32Next(KernelHandle snapshot, process::ProcessEntry* entry);

  private:
    struct Process {
        std::uint32_t processId;
        std::string exeName;
        std::map<Address, std::uint8_t> memory;
    };
    struct Snapshot {
        std::vector<Process> processes; // as they were when it was taken
        std::size_t next = 0;
    };

    Process* FindProcess(std::uint32_t processId);
    const Process* FindProcess(std::uint32_t processId) const;
    const Window* FindWindow(WindowHandle handle) const;
    Process* ProcessOfHandle(KernelHandle handle);
    bool NextProcessEntry(KernelHandle snapshot, process::ProcessEntry* entry);
    KernelHandle NewHandle();
    void Record(std::string function, std::vector<std::int64_t> args, std::string text = {});

    std::vector<Window> windows_;
    std::vector<Process> processes_;
    std::map<KernelHandle, std::uint32_t> openProcesses_; // handle -> process id
    std::map<KernelHandle, Snapshot> openSnapshots_;
    std::vector<KernelHandle> handlesToClose_;
    std::vector<KernelHandle> handlesClosed_;
    std::vector<Call> calls_;
    KernelHandle lastHandle_ = 0x1000;
};

// The desktop behind process::windowsApi now (made on first use).
FakeDesktop& Desktop();
// Puts a fresh, empty desktop behind the seam.
FakeDesktop& ResetDesktop();

class FakeDesktopTest : public ::testing::Test {
  protected:
    FakeDesktopTest() : desktop(ResetDesktop()) {}
    void TearDown() override { EXPECT_TRUE(desktop.EveryHandleClosedOnce()); }

    FakeDesktop& desktop;
};

} // namespace fake
