#pragma once
// Helpers for tests that start Windows programs and look at them from outside:
// start a program and end it again, wait for its window, read and write its
// memory. Plain Win32, independent of the code under test. Failures to start
// or to find something throw std::runtime_error, which fails the test.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// How long a helper waits for a program to start, show a window or end (ms).
// (<chrono> cannot be used: its micro sign has no code page 936 form.)
inline constexpr DWORD kWaitTimeoutMs = 15000;

// The full path of a file in the folder of the running test program; the
// programs a test starts are built into that folder.
std::string PathBesideTest(std::string_view fileName);

enum class Start { Running, Suspended };

// A program started by a test. It is ended, if still running, when this goes.
// Started suspended, its main thread waits for Resume: a test can hook it first.
class ChildProcess {
  public:
    ChildProcess(std::string_view program, const std::vector<std::string>& arguments = {},
                 Start start = Start::Running);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    DWORD id() const { return id_; }
    HANDLE handle() const { return process_; } // full access
    DWORD mainThreadId() const { return mainThreadId_; }

    // Lets the main thread of a program started suspended run.
    void Resume() const;

    bool IsRunning() const;
    // The exit code, or nothing when it still runs after the timeout.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kWaitTimeoutMs) const;
    // Ends the program now, if it still runs, and waits until it has gone.
    void Terminate();

  private:
    void Release();

    HANDLE process_ = nullptr;
    HANDLE mainThread_ = nullptr;
    DWORD id_ = 0;
    DWORD mainThreadId_ = 0;
};

enum class Shown { Either, Only };

// The top-level windows of the process whose class is className (any class
// when empty), visible or not unless Shown::Only, in the order EnumWindows
// gives them.
std::vector<HWND> ProcessWindows(DWORD processId, std::string_view className = {},
                                 Shown shown = Shown::Either);
// The first of them; nullptr when there is none.
HWND FindProcessWindow(DWORD processId, std::string_view className = {},
                       Shown shown = Shown::Either);
// The same, waiting for it to appear; throws when it does not within the timeout.
HWND WaitForProcessWindow(DWORD processId, std::string_view className = {},
                          DWORD timeoutMs = kWaitTimeoutMs);
// Polls condition until it holds or the timeout passes; gives its last answer.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = kWaitTimeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() >= deadline) {
            return condition();
        }
        Sleep(20);
    }
    return true;
}

// Text between code page 936 (the ANSI code page the tests run with) and UTF-16.
std::wstring WideFromCp936(std::string_view cp936);
std::string Cp936FromWide(std::wstring_view text);
// Code page 936 text as UTF-8, for test messages.
std::string Readable(std::string_view cp936);

// The window's title as the ANSI functions give it (code page 936 bytes).
std::string WindowTitle(HWND window);
// Asks the window to close, as its close box does.
void RequestClose(HWND window);

// A message box as Windows makes it: a top-level window of the dialog class,
// its text in the static control with id 0xFFFF.
inline constexpr const char* kMessageBoxClass = "#32770";
inline constexpr int kMessageBoxTextId = 0xFFFF;
// The text a message box shows (code page 936 bytes).
std::string MessageBoxText(HWND box);
// Whether the box comes to show that text: it gets its texts just after it is made.
bool ShowsText(HWND box, std::string_view expected);

// Another process's memory, through a handle with read and write access.
std::optional<std::vector<std::uint8_t>> ReadMemory(HANDLE process, std::uint32_t address,
                                                    std::size_t size);
bool WriteMemory(HANDLE process, std::uint32_t address, std::span<const std::uint8_t> bytes);

} // namespace e2e
