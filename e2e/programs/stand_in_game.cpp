// A stand-in for the game: one top-level window whose title holds "Swd5", and
// the game's memory map at the game's own addresses, for the trainer and the
// process access functions to find, read and write.
//
//   --hidden            create the window but never show it
//   --title TEXT        window title (default "Swd5 stand-in")
//   --patched           start with no-operation bytes at both patch sites
//   --unmapped          nothing at the game's addresses: every access there fails
//   --exit-after-ms N   close the window after N milliseconds
//
// It ends with exit code 0 when its window is destroyed (WM_CLOSE, or the
// timer), 2 on a bad command line and 3 when it cannot start.
#include "testing/game_layout.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace game_layout;

constexpr UINT_PTR kExitTimer = 1;

// The image is linked at 0x100000 and holds this zeroed array, so the game's
// addresses fall inside it. (Wine refuses VirtualAlloc at 0x400000.)
constexpr std::size_t kImageSpan = 0x700000;
alignas(4096) std::uint8_t imageSpace[kImageSpan];

struct Options {
    bool hidden = false;
    bool patched = false;
    bool unmapped = false;
    std::string title = stand_in::kDefaultTitle;
    UINT exitAfterMs = 0; // 0: stay until closed
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--patched") {
            options.patched = true;
        } else if (arg == "--unmapped") {
            options.unmapped = true;
        } else if (arg == "--title" && hasValue) {
            options.title = argv[++i];
        } else if (arg == "--exit-after-ms" && hasValue) {
            options.exitAfterMs = static_cast<UINT>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "stand-in game: bad argument %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

// Exactly the bytes at the game's addresses; empty when the image lies elsewhere.
std::span<std::uint8_t> GameSpace() {
    const auto first = reinterpret_cast<std::uintptr_t>(imageSpace);
    if (first > kGameSpaceBegin || first + kImageSpan < kGameSpaceEnd) {
        return {};
    }
    return {imageSpace + (kGameSpaceBegin - first), kGameSpaceEnd - kGameSpaceBegin};
}

// Takes the game's addresses away from every reader. Windows refuses to read
// or write no-access pages; Wine reads and writes them all the same, so under
// Wine the pages are unmapped with Linux's own munmap (i386 system call 91).
bool Unmap(std::span<std::uint8_t> space) {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr) {
        DWORD previous = 0;
        return VirtualProtect(space.data(), space.size(), PAGE_NOACCESS, &previous) != FALSE;
    }
    long result = 0;
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(91), "b"(space.data()), "c"(space.size())
                 : "memory");
    return result == 0;
}

template <typename Value>
void Put(std::span<std::uint8_t> space, Address address, const Value& value) {
    std::memcpy(space.data() + (address - kGameSpaceBegin), &value, sizeof value);
}

void PutRecord(std::span<std::uint8_t> space, int slot) {
    const MemberValues v = StandInMember(slot);
    const Address base = RecordBase(slot);
    Put(space, base + field::kLevel, v.level);
    Put(space, base + field::kHitPoints, v.hitPoints);
    Put(space, base + field::kMaxHitPoints, v.maxHitPoints);
    Put(space, base + field::kSpirit, v.spirit);
    Put(space, base + field::kMaxSpirit, v.maxSpirit);
    Put(space, base + field::kStamina, v.stamina);
    Put(space, base + field::kMaxStamina, v.maxStamina);
    Put(space, base + field::kSpecialSkillFlag, v.specialSkillFlag);
    Put(space, base + field::kAttack, v.attack);
    Put(space, base + field::kDefense, v.defense);
    Put(space, base + field::kSpeed, v.speed);
    Put(space, base + field::kHitRate, v.hitRate);
    Put(space, base + field::kEvasion, v.evasion);
    Put(space, base + field::kCriticalRate, v.criticalRate);
    Put(space, base + field::kPersonality, v.personality);
    Put(space, base + field::kYinYang, v.yinYang);
    Put(space, base + field::kInitialMorale, v.initialMorale);
    Put(space, base + field::kTeamMorale, v.teamMorale);
    Put(space, base + field::kTotalExp, v.totalExp);
    Put(space, base + field::kNextLevelExp, v.nextLevelExp);
}

void LayOutGameMemory(std::span<std::uint8_t> space, bool patched) {
    Put(space, kFirstPatchSite, patched ? kPatched : kFirstUnpatched);
    Put(space, kSecondPatchSite, patched ? kPatched : kSecondUnpatched);
    Put(space, kEncounterRootPointer, kEncounterRootCell);
    Put(space, kEncounterRootCell, kEncounterObject);
    Put(space, kEncounterCounter, kInitialEncounterCounter);
    Put(space, kMoney, kInitialMoney);
    Put(space, kTurnExp, kInitialTurnExp);
    for (int slot = 0; slot < kRecordCount; ++slot) {
        PutRecord(space, slot);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kExitTimer) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateGameWindow(const Options& options) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = stand_in::kWindowClass;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, stand_in::kWindowClass, options.title.c_str(), WS_OVERLAPPEDWINDOW,
                           CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    // The memory is in place before the window exists: whoever sees the window
    // may read it.
    const std::span<std::uint8_t> space = GameSpace();
    if (space.empty()) {
        std::fprintf(stderr, "stand-in game: the game's addresses lie outside the image\n");
        return 3;
    }
    if (options.unmapped) {
        if (!Unmap(space)) {
            std::fprintf(stderr, "stand-in game: cannot take the game's addresses away\n");
            return 3;
        }
    } else {
        LayOutGameMemory(space, options.patched);
    }

    const HWND window = CreateGameWindow(options);
    if (window == nullptr) {
        return 3;
    }
    if (options.exitAfterMs != 0) {
        SetTimer(window, kExitTimer, options.exitAfterMs, nullptr);
    }
    if (!options.hidden) {
        ShowWindow(window, SW_SHOWNORMAL);
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
