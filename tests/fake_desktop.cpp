/*
 * Answers the window and process calls made through process::windowsApi from a scene that a test
 * lays out beforehand. The table at the end forwards each entry to the desktop that is current at
 * that moment, whose method records the call before it answers from the scene and any injected
 * failure. Handles tie calls together: opening a process or taking a snapshot hands out a number,
 * later calls look it up, and closing removes it. Poke, Peek and the code under test work on the
 * same byte map of a process, so each sees what the others wrote.
 */
#include "tests/fake_desktop.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace fake {
namespace {

// Null until Desktop() or ResetDesktop() first runs. Replacing it destroys the previous desktop,
// so references to that one must not outlive a reset.
std::unique_ptr<FakeDesktop> currentDesktop;

// Handles are unsigned, and a braced list of std::int64_t refuses an implicit narrowing, hence the
// explicit cast.
std::int64_t Arg(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

// Copies text the way the ANSI Get...A functions do: at most size - 1 bytes
// and a terminating zero.
std::int32_t CopyOut(std::string_view text, char* buffer, std::int32_t size) {
    // Without room for even the terminator the buffer stays untouched; size - 1 would otherwise
    // turn into a huge count once cast to std::size_t.
    if (size <= 0) {
        return 0;
    }
    // With size 255 and a 300-byte text, 254 bytes are copied, the zero goes to buffer[254] and
    // 254 is returned.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<std::int32_t>(count);
}

} // namespace

// Shows a call in the form OpenProcess(2035711, 0, 42), with a non-empty text last and in quotes.
// An empty text is left out, so a null and an empty class name print alike.
std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.function << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        out << (i ? ", " : "") << call.args[i];
    }
    if (!call.text.empty()) {
        out << (call.args.empty() ? "" : ", ") << '"' << call.text << '"';
    }
    return out << ")";
}

void FakeDesktop::AddProcess(std::uint32_t processId, std::string exeName) {
    processes_.push_back({processId, std::move(exeName), {}});
}

// The checks are non-fatal: the test is marked failed, yet the window is still added. Handles have
// to be unique because lookups stop at the first match.
void FakeDesktop::AddWindow(Window window) {
    EXPECT_NE(window.handle, 0) << "0 is no window";
    EXPECT_NE(window.handle, -1) << "-1 is no window";
    EXPECT_EQ(FindWindow(window.handle), nullptr) << "window " << window.handle << " added twice";
    windows_.push_back(std::move(window));
}

// The reference points into windows_, so a later AddWindow may invalidate it.
Window& FakeDesktop::WindowOf(WindowHandle handle) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const Window& w) { return w.handle == handle; });
    if (found == windows_.end()) {
        ADD_FAILURE() << "no window " << handle;
        // ADD_FAILURE does not leave the function, so a valid reference is still needed. This
        // object is shared by all failed lookups and keeps whatever a caller writes to it.
        static Window nowhere;
        return nowhere;
    }
    return *found;
}

void FakeDesktop::Poke(std::uint32_t processId, Address address,
                       const std::vector<std::uint8_t>& bytes) {
    Process* process = FindProcess(processId);
    if (process == nullptr) {
        ADD_FAILURE() << "Poke: no process " << processId;
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // One map entry per byte: poking {0x58, 0x02} at 0x6E9504 sets 0x6E9504 and 0x6E9505,
        // which read back as the 16-bit number 600.
        process->memory[address + static_cast<Address>(i)] = bytes[i];
    }
}

std::vector<std::uint8_t> FakeDesktop::Peek(std::uint32_t processId, Address address,
                                            std::size_t count) const {
    std::vector<std::uint8_t> bytes(count, 0);
    const Process* process = FindProcess(processId);
    if (process == nullptr) {
        ADD_FAILURE() << "Peek: no process " << processId;
        return bytes;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto found = process->memory.find(address + static_cast<Address>(i));
        if (found == process->memory.end()) {
            // One failure per missing byte, which stays 0 in the result. Bytes stored by
            // WriteProcessMemory count as present too.
            ADD_FAILURE() << "Peek: byte at " << std::hex << address + i << " was never poked";
        } else {
            bytes[i] = found->second;
        }
    }
    return bytes;
}

std::vector<Call> FakeDesktop::CallsTo(std::string_view function) const {
    std::vector<Call> matching;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
                 [&](const Call& call) { return call.function == function; });
    return matching;
}

std::vector<std::string> FakeDesktop::CallNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        names.push_back(call.function);
    }
    return names;
}

::testing::AssertionResult FakeDesktop::EveryHandleClosedOnce() const {
    // Sorted copies compare the two lists as multisets: the order of closing does not matter, but
    // a handle closed twice, never closed or never handed out makes them differ.
    std::vector<KernelHandle> owed = handlesToClose_;
    std::vector<KernelHandle> closed = handlesClosed_;
    std::sort(owed.begin(), owed.end());
    std::sort(closed.begin(), closed.end());
    if (owed == closed) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "handles to close:";
    for (KernelHandle handle : owed) {
        failure << " " << handle;
    }
    failure << "; closed:";
    for (KernelHandle handle : closed) {
        failure << " " << handle;
    }
    return failure;
}

KernelHandle FakeDesktop::OpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId) {
    Record("OpenProcess", {access, inherit, processId});
    KernelHandle handle = 0;
    if (!failOpenProcess && FindProcess(processId) != nullptr) {
        handle = NewHandle();
        openProcesses_[handle] = processId;
    }
    // Outside the branch on purpose: a failed open adds a 0, so the caller owes a CloseHandle(0)
    // for each failure, even though that close returns false.
    handlesToClose_.push_back(handle);
    return handle;
}

bool FakeDesktop::ReadProcessMemory(KernelHandle handle, Address address, void* buffer,
                                    std::uint32_t size) {
    Record("ReadProcessMemory", {Arg(handle), address, size});
    const Process* process = ProcessOfHandle(handle);
    // The hook runs last and gets only the start address, so a counting hook does not count reads
    // stopped by failReads or by an unknown handle. It runs before the bytes are looked up, so it
    // does count reads that then meet a missing byte.
    if (failReads || process == nullptr || (readFails && readFails(address))) {
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::uint32_t i = 0; i < size; ++i) {
        const auto found = process->memory.find(address + i);
        if (found == process->memory.end()) {
            // Bytes before the gap are already in the caller's buffer: a 4-byte read with only the
            // first two present fills two and then fails.
            return false;
        }
        out[i] = found->second;
    }
    return true;
}

bool FakeDesktop::WriteProcessMemory(KernelHandle handle, Address address, const void* buffer,
                                     std::uint32_t size) {
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    // Recorded before the outcome is known, so failed writes show up as well. The explicit size
    // keeps zero bytes that would otherwise end the string.
    Record("WriteProcessMemory", {Arg(handle), address, size},
           std::string(reinterpret_cast<const char*>(in), size));
    Process* process = ProcessOfHandle(handle);
    if (failWrites || process == nullptr) {
        return false;
    }
    // Memory springs up where it is written, so a test need not lay out every
    // address the code under test writes to.
    for (std::uint32_t i = 0; i < size; ++i) {
        process->memory[address + i] = in[i];
    }
    return true;
}

bool FakeDesktop::CloseHandle(KernelHandle handle) {
    Record("CloseHandle", {Arg(handle)});
    handlesClosed_.push_back(handle);
    // Process and snapshot handles come from one counter, so a handle is in at most one map. A
    // second close finds neither and returns false, but is still listed as closed.
    return openProcesses_.erase(handle) + openSnapshots_.erase(handle) > 0;
}

bool FakeDesktop::EnumWindows(process::EnumWindowsCallback callback, std::intptr_t value) {
    Record("EnumWindows", {value});
    if (failEnumWindows) {
        return false;
    }
    // A copy, so that a callback that changes the scene cannot upset the walk.
    const std::vector<Window> windows = windows_;
    for (const Window& window : windows) {
        // A callback that stops the walk yields false, the same answer as an injected failure.
        // Hidden windows are passed too; filtering them is up to the callback.
        if (callback(window.handle, value) == 0) {
            return false;
        }
    }
    return true;
}

bool FakeDesktop::IsWindowVisible(WindowHandle window) {
    Record("IsWindowVisible", {window});
    const Window* found = FindWindow(window);
    return found != nullptr && found->visible;
}

std::int32_t FakeDesktop::GetWindowTextA(WindowHandle window, char* buffer, std::int32_t size) {
    Record("GetWindowTextA", {window, size});
    const Window* found = FindWindow(window);
    // An unknown window gives an empty, terminated text and 0, just like a window without a title.
    return CopyOut(found ? std::string_view(found->title) : std::string_view(), buffer, size);
}

std::int32_t FakeDesktop::GetClassNameA(WindowHandle window, char* buffer, std::int32_t size) {
    Record("GetClassNameA", {window, size});
    const Window* found = FindWindow(window);
    return CopyOut(found ? std::string_view(found->className) : std::string_view(), buffer, size);
}

std::uint32_t FakeDesktop::GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) {
    // Must come before the id is overwritten: the record holds the caller's starting value, or -1
    // for a null pointer.
    Record("GetWindowThreadProcessId", {window, processId ? std::int64_t{*processId} : -1});
    const Window* found = FindWindow(window);
    if (found == nullptr) {
        return 0; // no window: the process id is left as it was
    }
    if (processId != nullptr) {
        *processId = found->processId;
    }
    return found->threadId;
}

WindowHandle FakeDesktop::FindWindowExA(WindowHandle parent, WindowHandle childAfter,
                                        const char* className, const char* windowName) {
    Record("FindWindowExA", {parent, childAfter, windowName != nullptr},
           className ? className : "");
    // Top-level windows only, hidden ones too; the class compares exactly.
    for (const Window& window : windows_) {
        // Only the class takes part in the match; parent, childAfter and windowName are merely
        // recorded. A null class matches nothing, and the check keeps it out of the string
        // comparison.
        if (className != nullptr && window.className == className) {
            return window.handle;
        }
    }
    return 0;
}

KernelHandle FakeDesktop::CreateToolhelp32Snapshot(std::uint32_t flags, std::uint32_t processId) {
    Record("CreateToolhelp32Snapshot", {flags, processId});
    if (failSnapshotWith) {
        // Returned without entering handlesToClose_, unlike a failed open, so code that closes
        // this value fails the end-of-test check.
        return *failSnapshotWith;
    }
    const KernelHandle handle = NewHandle();
    // Copies the process list, so processes added later do not appear in this walk.
    openSnapshots_[handle] = Snapshot{processes_, 0};
    handlesToClose_.push_back(handle);
    return handle;
}

bool FakeDesktop::Process32First(KernelHandle snapshot, process::ProcessEntry* entry) {
    Record("Process32First", {Arg(snapshot), entry->size});
    if (const auto found = openSnapshots_.find(snapshot); found != openSnapshots_.end()) {
        found->second.next = 0;
    }
    // Goes to the shared helper, not to Process32Next, so that only one call is recorded.
    return NextProcessEntry(snapshot, entry);
}

bool FakeDesktop::Process32Next(KernelHandle snapshot, process::ProcessEntry* entry) {
    Record("Process32Next", {Arg(snapshot), entry->size});
    return NextProcessEntry(snapshot, entry);
}

bool FakeDesktop::NextProcessEntry(KernelHandle snapshot, process::ProcessEntry* entry) {
    const auto found = openSnapshots_.find(snapshot);
    // Like the real call, an entry whose size field is not set is refused.
    if (found == openSnapshots_.end() || entry->size != sizeof(process::ProcessEntry)) {
        return false;
    }
    Snapshot& walk = found->second;
    // At the end the caller's entry is left as it was.
    if (walk.next == walk.processes.size()) {
        return false;
    }
    const Process& process = walk.processes[walk.next++];
    *entry = process::ProcessEntry{};
    // The reset above cleared the size; without restoring it, the next call with the same entry
    // would be refused.
    entry->size = sizeof(process::ProcessEntry);
    entry->processId = process.processId;
    // At most 259 bytes, so the zero-filled array always keeps its terminator.
    const std::size_t count = std::min(process.exeName.size(), sizeof(entry->exeFile) - 1);
    std::memcpy(entry->exeFile, process.exeName.data(), count);
    return true;
}

FakeDesktop::Process* FakeDesktop::FindProcess(std::uint32_t processId) {
    // std::as_const picks the const overload; without it this function would call itself forever.
    return const_cast<Process*>(std::as_const(*this).FindProcess(processId));
}

const FakeDesktop::Process* FakeDesktop::FindProcess(std::uint32_t processId) const {
    const auto found = std::find_if(processes_.begin(), processes_.end(),
                                    [&](const Process& p) { return p.processId == processId; });
    return found == processes_.end() ? nullptr : &*found;
}

const Window* FakeDesktop::FindWindow(WindowHandle handle) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const Window& w) { return w.handle == handle; });
    return found == windows_.end() ? nullptr : &*found;
}

// Goes from handle to process id to process. Storing the id rather than a pointer keeps handles
// usable when AddProcess moves the vector's elements. Closed handles, snapshot handles and 0 give
// nullptr.
FakeDesktop::Process* FakeDesktop::ProcessOfHandle(KernelHandle handle) {
    const auto found = openProcesses_.find(handle);
    return found == openProcesses_.end() ? nullptr : FindProcess(found->second);
}

KernelHandle FakeDesktop::NewHandle() {
    // The first handle of a fresh desktop is 0x1004, the next 0x1008, so a successful open is
    // never mistaken for the null handle.
    return lastHandle_ += 4;
}

void FakeDesktop::Record(std::string function, std::vector<std::int64_t> args, std::string text) {
    calls_.push_back({std::move(function), std::move(args), std::move(text)});
}

FakeDesktop& Desktop() {
    if (!currentDesktop) {
        currentDesktop = std::make_unique<FakeDesktop>();
    }
    return *currentDesktop;
}

// Drops the scene, the recorded calls and the injected failures together, and handle numbering
// starts again.
FakeDesktop& ResetDesktop() {
    currentDesktop = std::make_unique<FakeDesktop>();
    return *currentDesktop;
}

} // namespace fake

// The seam, bound to whichever fake desktop is current.
process::WindowsApi process::windowsApi = {
    .OpenProcess =
        [](std::uint32_t access, bool inherit, std::uint32_t processId) {
            // The desktop is looked up on every call, so a reset takes effect without rebinding
            // the table. The lambdas capture nothing, which lets them convert to the table's plain
            // function pointers.
            return fake::Desktop().OpenProcess(access, inherit, processId);
        },
    .ReadProcessMemory =
        [](KernelHandle process, Address address, void* buffer, std::uint32_t size) {
            return fake::Desktop().ReadProcessMemory(process, address, buffer, size);
        },
    .WriteProcessMemory =
        [](KernelHandle process, Address address, const void* buffer, std::uint32_t size) {
            return fake::Desktop().WriteProcessMemory(process, address, buffer, size);
        },
    .CloseHandle = [](KernelHandle handle) { return fake::Desktop().CloseHandle(handle); },
    .EnumWindows = [](process::EnumWindowsCallback callback,
                      std::intptr_t value) { return fake::Desktop().EnumWindows(callback, value); },
    .IsWindowVisible = [](WindowHandle window) { return fake::Desktop().IsWindowVisible(window); },
    .GetWindowTextA =
        [](WindowHandle window, char* buffer, std::int32_t size) {
            return fake::Desktop().GetWindowTextA(window, buffer, size);
        },
    .GetClassNameA =
        [](WindowHandle window, char* buffer, std::int32_t size) {
            return fake::Desktop().GetClassNameA(window, buffer, size);
        },
    .GetWindowThreadProcessId =
        [](WindowHandle window, std::uint32_t* processId) {
            return fake::Desktop().GetWindowThreadProcessId(window, processId);
        },
    .FindWindowExA =
        [](WindowHandle parent, WindowHandle childAfter, const char* className,
           const char* windowName) {
            return fake::Desktop().FindWindowExA(parent, childAfter, className, windowName);
        },
    .CreateToolhelp32Snapshot =
        [](std::uint32_t flags, std::uint32_t processId) {
            return fake::Desktop().CreateToolhelp32Snapshot(flags, processId);
        },
    .Process32First =
        [](KernelHandle snapshot, process::ProcessEntry* entry) {
            return fake::Desktop().Process32First(snapshot, entry);
        },
    .Process32Next =
        [](KernelHandle snapshot, process::ProcessEntry* entry) {
            return fake::Desktop().Process32Next(snapshot, entry);
        },
};
