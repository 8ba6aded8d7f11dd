// Hook procedures in a DLL that SetWindowsHookEx loads into trainer.exe, for
// tests that act at an exact point of the trainer's work: hold its window
// thread, or run its heap out, as it sets one control's text inside a
// handler; hold back its timer's ticks; fail the creation of a control. See
// support/fault_hook.h for how a test arms them.
#include "e2e/support/fault_hook.h"

#include <cstddef>

namespace {

using e2e::fault_hook::EventName;

// The test's event, when it has made it; nullptr when not armed.
HANDLE OpenArmingEvent(UINT_PTR id, const char* what, DWORD access) {
    return OpenEventA(access, FALSE, EventName(GetCurrentProcessId(), id, what).c_str());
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

// --- The trainer's heap run out: from the moment it is armed, every
// allocation of trainer.exe fails, until the test gives the memory back. The
// trainer's operator new gets its memory from the C library's malloc, through
// trainer.exe's import of it; that import answers nothing. Taking the memory
// for real would take it from Wine too, whose X11 client shares the address
// space and ends the process when it cannot get any.

void* NoMemory(std::size_t) {
    return nullptr;
}

// The slot of trainer.exe's import address table that holds msvcrt's malloc.
void** MallocImportSlot() {
    auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto& dos = *reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto& nt = *reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* module =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         module->Name != 0; ++module) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + module->Name), "msvcrt.dll") != 0) {
            continue;
        }
        auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
                continue;
            }
            const auto& byName =
                *reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName.Name), "malloc") == 0) {
                return reinterpret_cast<void**>(&slot->u1.Function);
            }
        }
    }
    return nullptr;
}

void SetImport(void** slot, void* function) {
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// The import slot, what it held, and the test's event to put that back.
struct RunOutHeap {
    void** slot;
    void* malloc;
    HANDLE giveBack;
};

DWORD WINAPI GiveBackWhenAsked(void* context) {
    const auto& heap = *static_cast<const RunOutHeap*>(context);
    WaitForSingleObject(heap.giveBack, INFINITE);
    SetImport(heap.slot, heap.malloc);
    CloseHandle(heap.giveBack);
    return 0;
}

void RunOutOfHeapIfArmed(UINT_PTR controlId) {
    static RunOutHeap heap{};
    if (heap.slot != nullptr) {
        return; // once
    }
    const HANDLE exhausted =
        OpenArmingEvent(controlId, e2e::fault_hook::kExhausted, EVENT_MODIFY_STATE);
    if (exhausted == nullptr) {
        return;
    }
    heap.slot = MallocImportSlot();
    if (heap.slot != nullptr) {
        heap.malloc = *heap.slot;
        heap.giveBack = OpenArmingEvent(controlId, e2e::fault_hook::kGiveBack, SYNCHRONIZE);
        if (heap.giveBack != nullptr) {
            CloseHandle(CreateThread(nullptr, 0, GiveBackWhenAsked, &heap, 0, nullptr));
        }
        SetImport(heap.slot, reinterpret_cast<void*>(NoMemory));
        SetEvent(exhausted);
    }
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
            RunOutOfHeapIfArmed(controlId);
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
        if (IsFrameControl(created) &&
            IsArmedAndUnsignalled(controlId, e2e::fault_hook::kFailCreate)) {
            return 1; // CreateWindowEx fails
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
