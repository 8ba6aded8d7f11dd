/*
 * Starts programs, finds their windows, reads and writes their memory, and converts text between
 * code page 936, UTF-16 and UTF-8 for the tests. ChildProcess owns the process and thread handles
 * of one program; its destructor and move assignment go through Release, which ends the program
 * before closing them. The window functions build on one another: ProcessWindows enumerates,
 * FindProcessWindow takes the first match, and WaitForProcessWindow polls that. Failed starts,
 * resumes and window waits throw, while the memory functions and WaitForExit report failure in
 * their result.
 */
#include "e2e/support/harness.h"

#include <stdexcept>
#include <utility>

namespace e2e {
namespace {

constexpr UINT kCodePage936 = 936;

std::runtime_error SystemError(std::string_view what) {
    return std::runtime_error(std::string(what) + " (error " + std::to_string(GetLastError()) +
                              ")");
}

// Quoted as the C runtime splits a command line: backslashes are literal
// except before a quote.
void AppendQuoted(std::string& commandLine, std::string_view argument) {
    if (!commandLine.empty()) {
        commandLine += ' ';
    }
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
        commandLine += argument;
        return;
    }
    commandLine += '"';
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        commandLine.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(2 * backslashes, '\\'); // they stand before the closing quote
    commandLine += '"';
}

struct WindowSearch {
    DWORD processId;
    std::string_view className;
    Shown shown;
    std::vector<HWND> found;
};

// Returns TRUE on each path, since FALSE would stop EnumWindows at that window and lose the later
// ones. The class name must match exactly, including case; if it cannot be read, the buffer stays
// empty and the window is passed over.
BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId) {
        return TRUE;
    }
    if (search.shown == Shown::Only && !IsWindowVisible(window)) {
        return TRUE;
    }
    if (!search.className.empty()) {
        char className[256] = {};
        GetClassNameA(window, className, sizeof className);
        if (search.className != className) {
            return TRUE;
        }
    }
    search.found.push_back(window);
    return TRUE;
}

} // namespace

std::string PathBesideTest(std::string_view fileName) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result equal to the buffer size means the path was cut off, so it counts as a failure like
    // 0.
    if (length == 0 || length == MAX_PATH) {
        throw SystemError("GetModuleFileNameA failed");
    }
    std::string folder(path, length);
    // Keeps the last separator: in C:\t\test.exe it is at index 4, so the erase starts at 5 and
    // leaves C:\t\. Without a separator, npos + 1 is 0 and the folder becomes empty.
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + std::string(fileName);
}

ChildProcess::ChildProcess(std::string_view program, const std::vector<std::string>& arguments,
                           Start start) {
    std::string commandLine;
    // The program's path goes first because the started program takes the first item of its
    // command line as argv[0].
    AppendQuoted(commandLine, program);
    for (const std::string& argument : arguments) {
        AppendQuoted(commandLine, argument);
    }
    // A string_view need not end in a null, which CreateProcessA needs. Passing the path
    // separately also keeps Windows from working out the program from the command line.
    const std::string programPath(program);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const DWORD flags = start == Start::Suspended ? CREATE_SUSPENDED : 0;
    if (!CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, nullptr, &startup, &started)) {
        throw SystemError("cannot start " + commandLine);
    }
    process_ = started.hProcess;
    mainThread_ = started.hThread;
    id_ = started.dwProcessId;
    mainThreadId_ = started.dwThreadId;
}

// The source is left with null handles, so its destructor neither ends the program nor closes
// handles that now belong here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      mainThread_(std::exchange(other.mainThread_, nullptr)), id_(std::exchange(other.id_, 0)),
      mainThreadId_(std::exchange(other.mainThreadId_, 0)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // Ends the program held so far; its handles would be lost once overwritten below. The
        // self-assignment check keeps this from ending the very program being assigned.
        Release();
        process_ = std::exchange(other.process_, nullptr);
        mainThread_ = std::exchange(other.mainThread_, nullptr);
        id_ = std::exchange(other.id_, 0);
        mainThreadId_ = std::exchange(other.mainThreadId_, 0);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Release();
}

// Terminate comes first because it needs process_ still open. The two handles are set and cleared
// together, so testing process_ covers both, and a moved-from object does nothing here.
void ChildProcess::Release() {
    if (process_ != nullptr) {
        Terminate();
        CloseHandle(mainThread_);
        CloseHandle(process_);
        process_ = nullptr;
        mainThread_ = nullptr;
    }
}

void ChildProcess::Resume() const {
    if (ResumeThread(mainThread_) == static_cast<DWORD>(-1)) {
        throw SystemError("cannot resume the program's main thread");
    }
}

bool ChildProcess::IsRunning() const {
    // A process handle is signalled once the process has ended, so a wait of 0 ms that times out
    // means it still runs. A suspended program counts as running too, which lets Terminate end one
    // that was never resumed.
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs) const {
    // A failed wait, such as on a moved-from object, gives nothing just like a timeout. The exit
    // code is read only after the process has ended, so it is final.
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process_, &exitCode);
    return exitCode;
}

void ChildProcess::Terminate() {
    if (IsRunning()) {
        TerminateProcess(process_, 1);
        // TerminateProcess may return before the process has gone, hence the wait, bounded by
        // kWaitTimeoutMs. The handles stay open, so WaitForExit can still be asked afterwards and
        // gives 1 for a program ended this way.
        WaitForSingleObject(process_, kWaitTimeoutMs);
    }
}

std::vector<HWND> ProcessWindows(DWORD processId, std::string_view className, Shown shown) {
    WindowSearch search{processId, className, shown, {}};
    // EnumWindows calls CheckWindow before it returns, so passing the address of a local is sound.
    EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindProcessWindow(DWORD processId, std::string_view className, Shown shown) {
    const std::vector<HWND> windows = ProcessWindows(processId, className, shown);
    return windows.empty() ? nullptr : windows.front();
}

HWND WaitForProcessWindow(DWORD processId, std::string_view className, DWORD timeoutMs) {
    HWND window = nullptr;
    // The lambda stores what it finds in window, so the result of WaitUntil is not needed. Hidden
    // windows count as well, because FindProcessWindow defaults to Shown::Either; callers that
    // need a visible window must wait for that separately.
    WaitUntil([&] { return (window = FindProcessWindow(processId, className)) != nullptr; },
              timeoutMs);
    if (window == nullptr) {
        throw std::runtime_error("no window of class '" + std::string(className) +
                                 "' from process " + std::to_string(processId));
    }
    return window;
}

std::wstring WideFromCp936(std::string_view cp936) {
    // Code page 936 uses one or two bytes for a character, so one wide unit per byte is enough
    // room. Four bytes holding two Chinese characters get a buffer of 4, cut to 2 by the resize.
    std::wstring wide(cp936.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(kCodePage936, 0, cp936.data(), static_cast<int>(cp936.size()),
                            wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string Cp936FromWide(std::wstring_view text) {
    // WideCharToMultiByte rejects a length of 0, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The first call only measures; the second fills a string of exactly that size. As the source
    // length is given, no terminating null is counted or written.
    const int length =
        WideCharToMultiByte(kCodePage936, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCodePage936, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::string Readable(std::string_view cp936) {
    const std::wstring wide = WideFromCp936(cp936);
    const int wideLength = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string WindowTitle(HWND window) {
    char title[1024] = {};
    // The title is cut at 1023 bytes. A result of 0 gives an empty string, whether the window has
    // no title or could not be read.
    const int length = GetWindowTextA(window, title, sizeof title);
    return std::string(title, length > 0 ? length : 0);
}

void RequestClose(HWND window) {
    // Posted, not sent, so this returns before the window has handled it; a test that needs the
    // program gone must wait for its exit.
    PostMessageA(window, WM_CLOSE, 0, 0);
}

std::string MessageBoxText(HWND box) {
    // Holds at most 255 bytes of text, so what ShowsText is asked to expect must not be longer. It
    // stays empty if the box has no such control.
    char text[256] = {};
    GetDlgItemTextA(box, kMessageBoxTextId, text, sizeof text);
    return text;
}

bool ShowsText(HWND box, std::string_view expected) {
    return WaitUntil([&] { return MessageBoxText(box) == expected; });
}

std::optional<std::vector<std::uint8_t>> ReadMemory(HANDLE process, std::uint32_t address,
                                                    std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(std::uintptr_t{address}),
                           bytes.data(), size, &read) ||
        read != size) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteMemory(HANDLE process, std::uint32_t address, std::span<const std::uint8_t> bytes) {
    SIZE_T written = 0;
    return WriteProcessMemory(process, reinterpret_cast<void*>(std::uintptr_t{address}),
                              bytes.data(), bytes.size(), &written) &&
           written == bytes.size();
}

} // namespace e2e
