// trainer.exe beside the stand-in game for thousands of ticks, used the whole
// time: the encounter modes change, members are loaded, fields written, lists
// set, and the game now and then ends and starts again. Its kernel handles,
// GDI and USER objects and private bytes must stay where they were after a
// warm-up that went through every one of those paths.
//
// Ticks are sent to the trainer as its timer's message, one after the other,
// so the run takes seconds; the timer itself keeps its 1000 ms period. The
// number of ticks is TRAINER_SOAK_TICKS (300 when unset; scripts/soak runs the
// long version).
#include "e2e/support/harness.h"
#include "e2e/support/stand_in_process.h"
#include "e2e/support/trainer_messages.h"
#include "testing/game_layout.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <winternl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game_layout;

constexpr int kDefaultTicks = 300;
// Long enough to take every path of the cycle below, a restart of the game included.
constexpr int kWarmUpTicks = 150;

// What may be added after the warm-up without counting as a leak: a heap may
// grow by a block, Wine may cache an object.
constexpr long kHandleTolerance = 4;
constexpr long kGdiTolerance = 4;
constexpr long kUserTolerance = 2;
constexpr long long kPrivateBytesTolerance = 64 * 1024;

int TicksToRun() {
    const char* value = std::getenv("TRAINER_SOAK_TICKS");
    const int ticks = value != nullptr ? std::atoi(value) : 0;
    return ticks > 0 ? ticks : kDefaultTicks;
}

bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// --- Resource figures of another process.
//
// On Windows GetProcessHandleCount, GetGuiResources and the PrivateUsage of
// GetProcessMemoryInfo give them. Wine answers 0 for the first three, and fills
// only PagefileUsage, which Windows documents as the same commit charge; so
// where an answer is 0 the figure is counted another way, from what Wine does
// keep: its system handle list, its per-process GDI handle table and the
// process's windows (the bulk of its USER objects).

struct Figures {
    long handles = 0;
    long gdiObjects = 0;
    long userObjects = 0;
    long long privateBytes = 0;
};

// The system handle list's entries, as NtQuerySystemInformation class 16 gives them.
struct SystemHandleEntry {
    ULONG ownerProcessId;
    UCHAR objectType;
    UCHAR flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};
constexpr ULONG kSystemHandleInformation = 16;
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

template <typename Function> Function NtdllFunction(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

long CountHandlesInSystemList(DWORD processId) {
    using Query = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query = NtdllFunction<Query>("NtQuerySystemInformation");
    std::vector<std::uint8_t> buffer(1 << 16);
    NTSTATUS status = 0;
    while ((status = query(kSystemHandleInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), nullptr)) == kInfoLengthMismatch) {
        buffer.resize(buffer.size() * 2);
    }
    if (status != 0) {
        return -1;
    }
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    const auto* entries = reinterpret_cast<const SystemHandleEntry*>(buffer.data() + sizeof(ULONG));
    long owned = 0;
    for (ULONG i = 0; i < count; ++i) {
        owned += entries[i].ownerProcessId == processId ? 1 : 0;
    }
    return owned;
}

// Wine's GDI handle table: 65536 entries of 24 bytes, the type byte at offset
// 14 zero for a free one. The process's PEB holds its address at 0x94; under
// WoW64 (a 64-bit prefix) only the 64-bit PEB holds it, at 0xF8, and that PEB
// is the page below the 32-bit one.
constexpr std::size_t kGdiTableEntries = 0x10000;
constexpr std::size_t kGdiEntrySize = 24;
constexpr std::size_t kGdiEntryTypeOffset = 14;
constexpr std::uint32_t kPebImageBaseOffset = 0x08;
constexpr std::uint32_t kPebGdiTableOffset = 0x94;
constexpr std::uint32_t kPeb64BelowPeb = 0x1000;
constexpr std::uint32_t kPeb64ImageBaseOffset = 0x10;
constexpr std::uint32_t kPeb64GdiTableOffset = 0xF8;

// The pointer-sized value at address, or nothing when it cannot be read or
// does not fit in 32 bits.
std::optional<std::uint32_t> ReadAddress(HANDLE process, std::uint32_t address,
                                         std::size_t pointerSize) {
    const auto bytes = e2e::ReadMemory(process, address, pointerSize);
    if (!bytes) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    std::memcpy(&value, bytes->data(), pointerSize);
    if (value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> WineGdiTableAddress(HANDLE process) {
    using Query = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = NtdllFunction<Query>("NtQueryInformationProcess");
    PROCESS_BASIC_INFORMATION basic{};
    if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
        return std::nullopt;
    }
    const auto peb =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress));
    BOOL wow64 = FALSE;
    if (!IsWow64Process(process, &wow64)) {
        return std::nullopt;
    }
    if (!wow64) {
        return ReadAddress(process, peb + kPebGdiTableOffset, 4);
    }
    // The image base, which both PEBs hold, tells that the page below is the 64-bit one.
    const std::uint32_t peb64 = peb - kPeb64BelowPeb;
    const auto imageBase = ReadAddress(process, peb + kPebImageBaseOffset, 4);
    if (!imageBase || ReadAddress(process, peb64 + kPeb64ImageBaseOffset, 8) != imageBase) {
        return std::nullopt;
    }
    return ReadAddress(process, peb64 + kPeb64GdiTableOffset, 8);
}

long CountObjectsInWineGdiTable(HANDLE process) {
    const auto table = WineGdiTableAddress(process);
    if (!table || *table == 0) {
        return -1;
    }
    const auto entries = e2e::ReadMemory(process, *table, kGdiTableEntries * kGdiEntrySize);
    if (!entries) {
        return -1;
    }
    long used = 0;
    for (std::size_t i = 0; i < kGdiTableEntries; ++i) {
        used += (*entries)[i * kGdiEntrySize + kGdiEntryTypeOffset] != 0 ? 1 : 0;
    }
    return used;
}

struct WindowCount {
    DWORD processId;
    long count;
};

BOOL CALLBACK CountChildWindow(HWND, LPARAM context) {
    ++reinterpret_cast<WindowCount*>(context)->count;
    return TRUE;
}

BOOL CALLBACK CountTopLevelWindow(HWND window, LPARAM context) {
    auto& counted = *reinterpret_cast<WindowCount*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == counted.processId) {
        ++counted.count;
        EnumChildWindows(window, CountChildWindow, context);
    }
    return TRUE;
}

long CountWindowsOf(DWORD processId) {
    WindowCount counted{processId, 0};
    EnumWindows(CountTopLevelWindow, reinterpret_cast<LPARAM>(&counted));
    return counted.count;
}

Figures Measure(const e2e::ChildProcess& program) {
    const HANDLE process = program.handle();
    Figures figures;
    DWORD handles = 0;
    if (GetProcessHandleCount(process, &handles) && handles != 0) {
        figures.handles = static_cast<long>(handles);
    } else {
        figures.handles = CountHandlesInSystemList(program.id());
    }
    figures.gdiObjects = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
    if (figures.gdiObjects == 0 && RunsUnderWine()) {
        figures.gdiObjects = CountObjectsInWineGdiTable(process);
    }
    figures.userObjects = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
    if (figures.userObjects == 0) {
        figures.userObjects = CountWindowsOf(program.id());
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (K32GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                sizeof memory)) {
        figures.privateBytes = static_cast<long long>(
            memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage);
    }
    return figures;
}

void Print(const char* when, int ticks, const Figures& figures) {
    std::printf("%-6s after %5d ticks: %4ld handles, %4ld GDI objects, %4ld USER objects, "
                "%8lld private bytes\n",
                when, ticks, figures.handles, figures.gdiObjects, figures.userObjects,
                figures.privateBytes);
    std::fflush(stdout);
}

// --- The use the trainer gets, one step per tick.

struct Writer {
    platform::ControlId editBox;
    platform::ControlId button;
    const char* value;
};
constexpr std::array<Writer, 14> kWriters = {{
    {trainer::kLevelBox, trainer::kLevelButton, "30"},
    {trainer::kHitPointsBox, trainer::kHitPointsButton, "900"},
    {trainer::kStaminaOrSpiritBox, trainer::kStaminaOrSpiritButton, "250"},
    {trainer::kAttackBox, trainer::kAttackButton, "120"},
    {trainer::kHitRateBox, trainer::kHitRateButton, "95"},
    {trainer::kDefenseBox, trainer::kDefenseButton, "88"},
    {trainer::kEvasionBox, trainer::kEvasionButton, "33"},
    {trainer::kSpeedBox, trainer::kSpeedButton, "61"},
    {trainer::kCriticalRateBox, trainer::kCriticalRateButton, "12"},
    {trainer::kInitialMoraleBox, trainer::kInitialMoraleButton, "40"},
    {trainer::kTeamMoraleBox, trainer::kTeamMoraleButton, "70"},
    {trainer::kNextLevelExpBox, trainer::kNextLevelExpButton, "30000"},
    {trainer::kTurnExpBox, trainer::kTurnExpButton, "2600"},
    {trainer::kMoneyBox, trainer::kMoneyButton, "500000"},
}};

struct ListSetter {
    platform::ControlId comboBox;
    int items;
};
constexpr std::array<ListSetter, 3> kListSetters = {{
    {trainer::kPersonalityList, 11},
    {trainer::kYinYangList, 22},
    {trainer::kSpecialSkillList, 3},
}};

constexpr std::array<platform::ControlId, 3> kModes = {
    trainer::kNoEncountersRadio, trainer::kEncountersRadio, trainer::kNormalEncountersRadio};
constexpr int kMemberItems = 16; // the placeholder and 15 members

constexpr int kModeEvery = 10;
constexpr int kLoadEvery = 2;
constexpr int kWriteEvery = 3;
constexpr int kListEvery = 5;
// In every stretch of this many ticks the game is away for a few.
constexpr int kRestartEvery = 150;
constexpr int kGameEndsAt = 75;
constexpr int kGameBackAt = 80;

std::optional<std::int32_t> MoneyIn(const e2e::ChildProcess& game) {
    const auto bytes = e2e::ReadMemory(game.handle(), kMoney, 4);
    if (!bytes) {
        return std::nullopt;
    }
    std::int32_t money = 0;
    std::memcpy(&money, bytes->data(), sizeof money);
    return money;
}

class Soak {
  public:
    Soak() : game_(StartGame()) {}

    const e2e::TrainerByMessages& Trainer() const { return trainer_; }

    // One step of the use and one tick; counts a tick after which the trainer
    // shows something else than the game holds.
    void Step() {
        const int phase = tick_ % kRestartEvery;
        if (phase == kGameEndsAt) {
            game_.Terminate();
        } else if (phase == kGameBackAt) {
            game_ = StartGame();
        }
        if (tick_ % kModeEvery == 0) {
            trainer_.Select(kModes[(tick_ / kModeEvery) % kModes.size()]);
        }
        if (tick_ % kLoadEvery == 0) {
            trainer_.Pick(trainer::kCharacterList, (tick_ / kLoadEvery) % kMemberItems);
        }
        if (tick_ % kWriteEvery == 0) {
            const Writer& writer = kWriters[(tick_ / kWriteEvery) % kWriters.size()];
            trainer_.Type(writer.editBox, writer.value);
            trainer_.Click(writer.button);
        }
        if (tick_ % kListEvery == 0) {
            const int step = tick_ / kListEvery;
            const ListSetter& setter = kListSetters[step % kListSetters.size()];
            trainer_.Pick(setter.comboBox, step % setter.items);
        }
        trainer_.Tick();
        CheckShown();
        ++tick_;
    }

    int mismatches() const { return mismatches_; }
    const std::string& firstMismatch() const { return firstMismatch_; }

  private:
    static e2e::ChildProcess StartGame() { return e2e::StartStandIn().process; }

    void CheckShown() {
        const bool gameRuns = game_.IsRunning();
        const std::string money = trainer_.Text(trainer::kMoneyLabel);
        const auto held = gameRuns ? MoneyIn(game_) : std::nullopt;
        const bool right = gameRuns ? trainer_.IsShown(trainer::kMoneyLabel) && held &&
                                          money == std::to_string(*held)
                                    : !trainer_.IsShown(trainer::kMoneyLabel);
        if (!right) {
            if (mismatches_ == 0) {
                firstMismatch_ = "tick " + std::to_string(tick_) + ": money label '" + money +
                                 "', game " + (gameRuns ? "running" : "away");
            }
            ++mismatches_;
        }
    }

    e2e::TrainerByMessages trainer_;
    e2e::ChildProcess game_;
    int tick_ = 0;
    int mismatches_ = 0;
    std::string firstMismatch_;
};

TEST(Soak, HandlesObjectsAndPrivateBytesStayFlatOverThousandsOfTicks) {
    const int ticks = TicksToRun();
    Soak soak;
    for (int i = 0; i < kWarmUpTicks; ++i) {
        soak.Step();
    }
    const Figures start = Measure(soak.Trainer().Process());
    Print("start", kWarmUpTicks, start);
    for (int i = 0; i < ticks; ++i) {
        soak.Step();
    }
    const Figures end = Measure(soak.Trainer().Process());
    Print("end", kWarmUpTicks + ticks, end);

    EXPECT_EQ(soak.mismatches(), 0) << soak.firstMismatch();
    EXPECT_TRUE(soak.Trainer().Process().IsRunning());
    ASSERT_GT(start.handles, 0) << "handles not counted";
    ASSERT_GT(start.gdiObjects, 0) << "GDI objects not counted";
    ASSERT_GT(start.userObjects, 0) << "USER objects not counted";
    ASSERT_GT(start.privateBytes, 0) << "private bytes not counted";
    EXPECT_LE(end.handles, start.handles + kHandleTolerance);
    EXPECT_LE(end.gdiObjects, start.gdiObjects + kGdiTolerance);
    EXPECT_LE(end.userObjects, start.userObjects + kUserTolerance);
    EXPECT_LE(end.privateBytes, start.privateBytes + kPrivateBytesTolerance);
}

} // namespace
