// Hook procedures in a DLL that SetWindowsHookEx loads into trainer.exe, for
// tests that act at an exact point of the trainer's work: hold its window
// thread, or take its memory away, as it sets one control's text inside a
// handler; hold back its timer's ticks; fail the creation of a control. See
// fault_hook.h for how a test arms them.
#include "e2e/fault_hook.h"

#include <cstdlib>

namespace {

using e2e::fault_hook::NameOfEvent;

// The test's event, when it has made it; nullptr when not armed.
HANDLE OpenArmingEvent(UINT_PTR id, const char* what, DWORD access) {
    return OpenEventA(access, FALSE, NameOfEvent(GetCurrentProcessId(), id, what).data());
}

bool IsArmed(UINT_PTR id, const char* what) {
    const HANDLE event = OpenArmingEvent(id, what, SYNCHRONIZE);
    if (event == nullptr) {
        return false;
    }
    CloseHandle(event);
    return true;
}

// Armed, and the test has not yet signalled the event.
bool IsArmedAndUnsignalled(UINT_PTR id, const char* what) {
    const HANDLE event = OpenArmingEvent(id, what, SYNCHRONIZE);
    if (event == nullptr) {
        return false;
    }
    const bool unsignalled = WaitForSingleObject(event, 0) == WAIT_TIMEOUT;
    CloseHandle(event);
    return unsignalled;
}

void HoldIfArmed(UINT_PTR controlId) {
    const HANDLE reached =
        OpenArmingEvent(controlId, e2e::fault_hook::kReached, EVENT_MODIFY_STATE);
    if (reached == nullptr) {
        return;
    }
    const HANDLE release = OpenArmingEvent(controlId, e2e::fault_hook::kRelease, SYNCHRONIZE);
    SetEvent(reached);
    if (release != nullptr) {
        WaitForSingleObject(release, e2e::fault_hook::kLongestHoldMs);
        CloseHandle(release);
    }
    CloseHandle(reached);
}

// --- All the memory the trainer could get, held here; kept in static storage
// and in the blocks themselves, so that holding and giving back need no heap.

constexpr std::size_t kLargestPiece = std::size_t{1} << 30;
constexpr std::size_t kReservationGranularity = std::size_t{64} << 10;
// A 2 GiB address space in the smallest pieces.
constexpr std::size_t kMostReservations = (std::size_t{2} << 30) / kReservationGranularity;

struct Hoard {
    void* blocks = nullptr; // each block's first word points to the next
    void* reservations[kMostReservations] = {};
    std::size_t reservationCount = 0;
    bool taken = false;
};

Hoard hoard;

// The heap down to its smallest blocks first, then whatever address space is
// left, so that the heap cannot grow either.
void TakeEverything() {
    for (std::size_t size = kLargestPiece; size >= sizeof(void*); size /= 2) {
        while (void* block = std::malloc(size)) {
            *static_cast<void**>(block) = hoard.blocks;
            hoard.blocks = block;
        }
    }
    for (std::size_t size = kLargestPiece; size >= kReservationGranularity; size /= 2) {
        while (hoard.reservationCount < kMostReservations) {
            void* reserved = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
            if (reserved == nullptr) {
                break;
            }
            hoard.reservations[hoard.reservationCount++] = reserved;
        }
    }
}

void GiveEverythingBack() {
    while (hoard.reservationCount > 0) {
        VirtualFree(hoard.reservations[--hoard.reservationCount], 0, MEM_RELEASE);
    }
    while (hoard.blocks != nullptr) {
        void* next = *static_cast<void**>(hoard.blocks);
        std::free(hoard.blocks);
        hoard.blocks = next;
    }
}

DWORD WINAPI GiveBackWhenAsked(void* giveBack) {
    WaitForSingleObject(giveBack, INFINITE);
    GiveEverythingBack();
    CloseHandle(giveBack);
    return 0;
}

void ExhaustIfArmed(UINT_PTR controlId) {
    if (hoard.taken) {
        return;
    }
    const HANDLE exhausted =
        OpenArmingEvent(controlId, e2e::fault_hook::kExhausted, EVENT_MODIFY_STATE);
    if (exhausted == nullptr) {
        return;
    }
    hoard.taken = true;
    // The thread that gives it back is made first: its stack needs address space.
    if (const HANDLE giveBack =
            OpenArmingEvent(controlId, e2e::fault_hook::kGiveBack, SYNCHRONIZE)) {
        constexpr SIZE_T kStackSize = 64 << 10;
        const HANDLE thread = CreateThread(nullptr, kStackSize, GiveBackWhenAsked, giveBack,
                                           STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (thread != nullptr) {
            CloseHandle(thread);
        } else {
            CloseHandle(giveBack);
        }
    }
    TakeEverything();
    SetEvent(exhausted);
    CloseHandle(exhausted);
}

// A control of the frame, not a part of one: a combo box's text field and
// list have ids of their own.
bool IsFrameControl(const CREATESTRUCTA& created) {
    return (created.style & WS_CHILD) != 0 && created.hwndParent != nullptr &&
           (GetWindowLongA(created.hwndParent, GWL_STYLE) & WS_CHILD) == 0;
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    AtSetText(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == WM_SETTEXT) {
            const auto controlId = static_cast<UINT_PTR>(GetDlgCtrlID(call.hwnd));
            HoldIfArmed(controlId);
            ExhaustIfArmed(controlId);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    HoldTicks(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        auto& message = *reinterpret_cast<MSG*>(lParam);
        if (message.message == WM_TIMER &&
            IsArmedAndUnsignalled(message.wParam, e2e::fault_hook::kTicksRelease)) {
            message.message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    FailCreate(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA& created = *reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
        const auto controlId = reinterpret_cast<UINT_PTR>(created.hMenu);
        if (IsFrameControl(created) && IsArmed(controlId, e2e::fault_hook::kFailCreate)) {
            return 1; // CreateWindowEx fails
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
