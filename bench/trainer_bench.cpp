// What trainer.exe's work costs under Wine, each figure against its floor:
//   - one status tick with the game found in mode "碰", and one member load,
//     run by the trainer's own handlers over the real Windows functions, against
//     the same Windows calls made directly in a loop;
//   - the time from process start to the window shown, against a program that
//     makes the same window and controls by direct Windows calls, built the
//     same way (controls_window.cpp), and, for context, against a bare window
//     (minimal_window.cpp);
//   - the CPU time that trainer.exe takes while it only waits for ticks.
// The handlers run over a window layer that draws nothing (null_window.cpp),
// so the tick and load figures are the trainer's logic and its Windows calls,
// which is what the floors hold too.
//
// Needs the stand-in game, trainer.exe, controls_window.exe and
// minimal_window.exe beside it. Prints a table; a benchmark, not a test: it
// fails only when it cannot measure.
#include "bench/null_window.h"
#include "e2e/support/harness.h"
#include "testing/game_layout.h"
#include "trainer/game_state.h"
#include "trainer/handlers.h"
#include "trainer/main_window.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace game_layout;

constexpr DWORD kProcessAllAccess = 0x1F0FFF; // what every trainer access opens with
constexpr int kRounds = 21;
constexpr int kTicksPerRound = 100;
constexpr int kLoadsPerRound = 100;
constexpr int kStarts = 11;
constexpr DWORD kIdleMs = 10000;
constexpr DWORD kSettleMs = 1500;

// The member loaded: list item 4, record slot 1, with the stamina row.
constexpr int kMemberItem = 4;
constexpr int kMemberSlot = 1;

constexpr double kTickTarget = 1.2;
constexpr double kLoadTarget = 1.2;
constexpr double kStartUpTarget = 1.2;

double Now() {
    static const double ticksPerSecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / ticksPerSecond;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- Floors: the trainer's Windows calls, made directly.

// Whatever the floors read goes here, so no read can be left out.
volatile std::uint32_t sink = 0;

void* AddressOf(Address address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

std::int32_t ReadDirect(DWORD pid, Address address, std::size_t size) {
    std::uint8_t buffer[4] = {};
    const HANDLE process = OpenProcess(kProcessAllAccess, FALSE, pid);
    ReadProcessMemory(process, AddressOf(address), buffer, size, nullptr);
    CloseHandle(process);
    std::int32_t value = 0;
    std::memcpy(&value, buffer, sizeof value);
    sink = sink + static_cast<std::uint32_t>(value);
    return value;
}

void WriteDirect(DWORD pid, Address address, const void* bytes, std::size_t size) {
    const HANDLE process = OpenProcess(kProcessAllAccess, FALSE, pid);
    WriteProcessMemory(process, AddressOf(address), bytes, size, nullptr);
    CloseHandle(process);
}

// Every visible window's title and class are read, as the finder reads them;
// the first title holding "Swd5" is the game.
BOOL CALLBACK VisitWindowDirect(HWND window, LPARAM found) {
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    char title[256];
    char className[256];
    GetWindowTextA(window, title, 255);
    GetClassNameA(window, className, 255);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    auto& game = *reinterpret_cast<HWND*>(found);
    if (game == nullptr && std::strstr(title, "Swd5") != nullptr) {
        game = window;
    }
    return TRUE;
}

void FloorTick() {
    HWND game = nullptr;
    EnumWindows(VisitWindowDirect, reinterpret_cast<LPARAM>(&game));
    DWORD pid = 0;
    GetWindowThreadProcessId(game, &pid);
    ReadDirect(pid, kMoney, 4);
    ReadDirect(pid, kTurnExp, 4);
    const auto rootCell = static_cast<Address>(ReadDirect(pid, kEncounterRootPointer, 4));
    const auto object = static_cast<Address>(ReadDirect(pid, rootCell, 4));
    ReadDirect(pid, kFirstPatchSite, 4); // the check before code is written
    ReadDirect(pid, kSecondPatchSite, 4);
    const Address counter = object + kEncounterCounterOffset;
    ReadDirect(pid, counter, 4);
    ReadDirect(pid, counter, 4);
    const std::uint8_t value[2] = {0x58, 0x02}; // 600
    WriteDirect(pid, counter, value, sizeof value);
    WriteDirect(pid, kFirstPatchSite, kFirstUnpatched.data(), kFirstUnpatched.size());
    WriteDirect(pid, kSecondPatchSite, kSecondUnpatched.data(), kSecondUnpatched.size());
}

struct FieldRead {
    Address offset;
    std::size_t size;
};

// The load's eighteen reads, in its order, for a member with the stamina row.
constexpr FieldRead kLoadReads[] = {
    {field::kLevel, 4},      {field::kHitPoints, 4},   {field::kMaxHitPoints, 4},
    {field::kStamina, 2},    {field::kMaxStamina, 2},  {field::kSpecialSkillFlag, 2},
    {field::kAttack, 2},     {field::kDefense, 2},     {field::kSpeed, 2},
    {field::kHitRate, 2},    {field::kEvasion, 2},     {field::kCriticalRate, 2},
    {field::kYinYang, 2},    {field::kPersonality, 2}, {field::kInitialMorale, 2},
    {field::kTeamMorale, 2}, {field::kTotalExp, 4},    {field::kNextLevelExp, 4},
};
static_assert(std::size(kLoadReads) == 18);

void FloorLoad(DWORD pid) {
    for (const FieldRead& read : kLoadReads) {
        ReadDirect(pid, RecordBase(kMemberSlot) + read.offset, read.size);
    }
}

// --- Timing.

struct Comparison {
    double trainer;
    double floor;
    double ratio() const { return trainer / floor; }
};

double SecondsPerRun(const std::function<void()>& work, int runs) {
    const double start = Now();
    for (int i = 0; i < runs; ++i) {
        work();
    }
    return (Now() - start) / runs;
}

// Rounds of each in turn, the one that goes first alternating, so that a
// slower or faster stretch of the machine falls on both.
Comparison Compare(const std::function<void()>& trainerWork, const std::function<void()>& floorWork,
                   int runsPerRound) {
    SecondsPerRun(trainerWork, runsPerRound / 4 + 1); // warm both up
    SecondsPerRun(floorWork, runsPerRound / 4 + 1);
    std::vector<double> trainerTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            trainerTimes.push_back(SecondsPerRun(trainerWork, runsPerRound));
            floorTimes.push_back(SecondsPerRun(floorWork, runsPerRound));
        } else {
            floorTimes.push_back(SecondsPerRun(floorWork, runsPerRound));
            trainerTimes.push_back(SecondsPerRun(trainerWork, runsPerRound));
        }
    }
    return {Median(trainerTimes), Median(floorTimes)};
}

bool HasShownWindow(DWORD pid) {
    return e2e::FindProcessWindow(pid, {}, e2e::Shown::Only) != nullptr;
}

// What the floor's window must share with trainer.exe's, control by control
// from the top of the stack down: class, styles, id, place and caption, and
// for a combo box the place of its opened list.
struct ControlWindow {
    std::string className;
    LONG style;
    LONG exStyle;
    int id;
    std::array<LONG, 4> rect;       // in the frame's client area
    std::array<LONG, 4> openedRect; // a combo box with its list; else empty
    std::wstring caption;
    bool operator==(const ControlWindow&) const = default;
};

std::array<LONG, 4> InFrame(RECT rect, HWND frame) {
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::vector<ControlWindow> ControlsOf(HWND frame) {
    std::vector<ControlWindow> controls;
    for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        ControlWindow& control = controls.emplace_back();
        char className[64] = {};
        GetClassNameA(child, className, sizeof className);
        control.className = className;
        control.style = GetWindowLongW(child, GWL_STYLE);
        control.exStyle = GetWindowLongW(child, GWL_EXSTYLE);
        control.id = GetDlgCtrlID(child);
        RECT rect{};
        GetWindowRect(child, &rect);
        control.rect = InFrame(rect, frame);
        RECT opened{};
        DWORD_PTR answer = 0;
        if (control.className == "ComboBox" &&
            SendMessageTimeoutW(child, CB_GETDROPPEDCONTROLRECT, 0,
                                reinterpret_cast<LPARAM>(&opened), SMTO_NORMAL, e2e::kWaitTimeoutMs,
                                &answer)) {
            control.openedRect = InFrame(opened, frame);
        }
        wchar_t caption[256] = {};
        GetWindowTextW(child, caption, 256);
        control.caption = caption;
    }
    return controls;
}

// Under Wine a program's process handle is signalled once wineserver has
// counted the process out, while its Unix process may still be ending. Wine
// gives that Unix process the program's command line as its own, so /proc,
// seen as Z:\proc, tells when it has gone.
constexpr const char* kUnixProcesses = "Z:\\proc\\";

bool RunsProgram(const std::string& commandLineFile, const std::string& program) {
    const HANDLE file = CreateFileA(commandLineFile.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    std::string firstArgument(program.size() + 1, '\0');
    DWORD read = 0;
    ReadFile(file, firstArgument.data(), static_cast<DWORD>(firstArgument.size()), &read, nullptr);
    CloseHandle(file);
    return read == firstArgument.size() && firstArgument.back() == '\0' &&
           _strnicmp(firstArgument.c_str(), program.c_str(), program.size()) == 0;
}

// The command line file of the running program's Unix process; nothing where
// there is no Z:\proc, so nothing to wait for but the process handle.
std::optional<std::string> UnixProcessOf(const std::string& program) {
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((std::string(kUnixProcesses) + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    do {
        const std::string file = kUnixProcesses + std::string(entry.cFileName) + "\\cmdline";
        if (std::isdigit(static_cast<unsigned char>(entry.cFileName[0])) &&
            RunsProgram(file, program)) {
            found = file;
        }
    } while (!found && FindNextFileA(search, &entry));
    FindClose(search);
    if (!found) {
        throw std::runtime_error("no Unix process in Z:\\proc runs " + program);
    }
    return found;
}

struct StartUp {
    double seconds; // from the call that starts the program to its window shown
    std::vector<ControlWindow> controls;
};

// Starts the program, times it to its first visible top-level window, closes
// that as its close box does and returns only when the program has ended: its
// process handle signalled and, under Wine, its Unix process gone.
StartUp StartAndClose(const std::string& program) {
    const double start = Now();
    e2e::ChildProcess process(program);
    HWND window = nullptr;
    while ((window = e2e::FindProcessWindow(process.id(), {}, e2e::Shown::Only)) == nullptr) {
        if (Now() - start > e2e::kWaitTimeoutMs / 1000.0) {
            throw std::runtime_error(program + " showed no window");
        }
        Sleep(1);
    }
    StartUp startUp{Now() - start, ControlsOf(window)};
    const std::optional<std::string> unixProcess = UnixProcessOf(program);
    e2e::RequestClose(window);
    if (!process.WaitForExit() ||
        !e2e::WaitUntil([&] { return !unixProcess || !RunsProgram(*unixProcess, program); })) {
        throw std::runtime_error(program + " did not end when its window was closed");
    }
    return startUp;
}

struct StartUpFigures {
    Comparison sameWindow; // against the floor: the same controls made directly
    Comparison bareWindow; // against a window without controls, for context
};

StartUpFigures CompareStartUps(const std::string& trainerExe, const std::string& controlsExe,
                               const std::string& minimalExe) {
    // The first start of each loads more from disk; it also shows whether the
    // floor made the trainer's window.
    const std::vector<ControlWindow> trainerControls = StartAndClose(trainerExe).controls;
    const std::vector<ControlWindow> floorControls = StartAndClose(controlsExe).controls;
    const auto controlCount =
        std::ranges::count_if(trainer::window_rows::kRows, [](const auto& row) {
            return row.type != platform::ControlType::Timer;
        });
    if (std::ssize(trainerControls) != controlCount || floorControls != trainerControls) {
        throw std::runtime_error("controls_window.exe does not make the controls of trainer.exe");
    }
    StartAndClose(minimalExe);
    const std::array programs = {&trainerExe, &controlsExe, &minimalExe};
    std::array<std::vector<double>, programs.size()> times;
    for (int run = 0; run < kStarts; ++run) {
        // Each run another goes first, so that none always follows the same one.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (run + turn) % programs.size();
            times[which].push_back(StartAndClose(*programs[which]).seconds);
        }
    }
    const double trainer = Median(times[0]);
    return {{trainer, Median(times[1])}, {trainer, Median(times[2])}};
}

// Kernel and user time so far, in 100 ns units.
ULONGLONG CpuTime(HANDLE process) {
    FILETIME created;
    FILETIME exited;
    FILETIME kernel;
    FILETIME user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        throw std::runtime_error("no process times");
    }
    const auto units = [](const FILETIME& time) {
        return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
    };
    return units(kernel) + units(user);
}

// CPU time per second of a program that has shown its window and is left
// alone (the game runs, so the trainer's ticks find it and do their work).
double IdleCpuMsPerSecond(const std::string& program) {
    e2e::ChildProcess process(program);
    e2e::WaitUntil([&] { return HasShownWindow(process.id()); });
    Sleep(kSettleMs);
    const ULONGLONG before = CpuTime(process.handle());
    const double start = Now();
    Sleep(kIdleMs);
    const ULONGLONG after = CpuTime(process.handle());
    const double elapsed = Now() - start;
    return after > before ? static_cast<double>(after - before) / 1e4 / elapsed : 0.0;
}

const char* Verdict(double ratio, double target) {
    return ratio <= target ? "met" : "MISSED";
}

// A row without a target is there for context.
void PrintRow(const char* what, const Comparison& c, double scale, const char* unit,
              std::optional<double> target = std::nullopt) {
    std::printf("%-34s %9.1f %-2s %9.1f %-2s %6.2f", what, c.trainer * scale, unit, c.floor * scale,
                unit, c.ratio());
    if (target) {
        std::printf("   <= %.2f  %s", *target, Verdict(c.ratio(), *target));
    }
    std::printf("\n");
}

std::string WineVersion() {
    using Version = const char*(CDECL*)();
    const auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return version != nullptr ? std::string("Wine ") + version() : "Windows";
}

void Run() {
    const std::string trainerExe = e2e::PathBesideTest("trainer.exe");
    const std::string controlsExe = e2e::PathBesideTest("controls_window.exe");
    const std::string minimalExe = e2e::PathBesideTest("minimal_window.exe");
    std::printf("trainer.exe cost on %s; medians of %d rounds\n\n", WineVersion().c_str(), kRounds);
    std::printf("%-34s %12s %12s %6s   %s\n", "", "trainer", "floor", "ratio", "target");

    // Start-up first, while no game runs, as a player starts the trainer.
    const StartUpFigures startUp = CompareStartUps(trainerExe, controlsExe, minimalExe);

    const e2e::ChildProcess game(e2e::PathBesideTest(stand_in::kExeName));
    // The tick looks at shown windows only, and the game shows its window only
    // after making it.
    if (!e2e::WaitUntil([&] { return HasShownWindow(game.id()); })) {
        throw std::runtime_error("the stand-in game showed no window");
    }
    bench::SelectRadio(trainer::kEncountersRadio); // "碰"
    bench::ChooseItem(trainer::kCharacterList, kMemberItem);
    trainer::RefreshGameStatus();
    if (trainer::state.GamePid != static_cast<std::int32_t>(game.id())) {
        throw std::runtime_error("the trainer's tick did not find the stand-in game");
    }
    const auto pid = static_cast<DWORD>(trainer::state.GamePid);
    const Comparison tick = Compare(trainer::RefreshGameStatus, FloorTick, kTicksPerRound);
    const Comparison load = Compare(
        trainer::ShowCharacter, [pid] { FloorLoad(pid); }, kLoadsPerRound);
    PrintRow("tick, game found, mode \"peng\"", tick, 1e6, "us", kTickTarget);
    PrintRow("member load, 18 reads", load, 1e6, "us", kLoadTarget);
    PrintRow("start-up to window shown", startUp.sameWindow, 1e3, "ms", kStartUpTarget);
    PrintRow("  against a bare window", startUp.bareWindow, 1e3, "ms");

    const double trainerIdle = IdleCpuMsPerSecond(trainerExe);
    const double minimalIdle = IdleCpuMsPerSecond(minimalExe);
    std::printf("%-34s %9.1f ms/s    %6.1f ms/s   (over %lu s, one tick a second)\n",
                "CPU while waiting for ticks", trainerIdle, minimalIdle,
                static_cast<unsigned long>(kIdleMs / 1000));
}

} // namespace

int main() {
    try {
        Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trainer_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
