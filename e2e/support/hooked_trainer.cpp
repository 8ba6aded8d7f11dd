/*
 * Puts procedures of the hook DLL on the main thread of a trainer that is still suspended, then
 * lets it run. HookedTrainer starts the process and keeps one FaultHook per procedure, while a
 * test makes HookEvents under the same process id before calling Run.
 */
#include "e2e/support/hooked_trainer.h"

#include "e2e/support/trainer_controls.h"

#include <stdexcept>
#include <utility>

namespace e2e {

HookEvent::HookEvent(DWORD processId, UINT_PTR id, const char* what)
    : event_(
          CreateEventA(nullptr, TRUE, FALSE, fault_hook::EventName(processId, id, what).c_str())) {
    if (event_ == nullptr) {
        throw std::runtime_error(std::string("cannot make the hook's event ") + what);
    }
}

HookEvent::~HookEvent() {
    CloseHandle(event_);
}

void HookEvent::Set() const {
    SetEvent(event_);
}

bool HookEvent::Wait(DWORD timeoutMs) const {
    return WaitForSingleObject(event_, timeoutMs) == WAIT_OBJECT_0;
}

FaultHook::FaultHook(int hookType, const char* procName, DWORD threadId)
    : dll_(LoadLibraryA(PathBesideTest(fault_hook::kDllName).c_str())), hook_(nullptr) {
    const auto procedure =
        dll_ == nullptr
            ? nullptr
            : reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll_, procName)));
    if (procedure != nullptr) {
        hook_ = SetWindowsHookExA(hookType, procedure, dll_, threadId);
    }
    // One check covers three failures: the DLL not loaded, the procedure not exported, or the hook
    // refused.
    if (hook_ == nullptr) {
        FreeLibrary(dll_);
        throw std::runtime_error(std::string("cannot hook ") + procName + " into the thread");
    }
}

FaultHook::~FaultHook() {
    // Unhooked before the DLL is freed, because the procedure must stay loaded while its hook is
    // installed.
    UnhookWindowsHookEx(hook_);
    FreeLibrary(dll_);
}

HookedTrainer::HookedTrainer(std::initializer_list<HookProcedure> procedures)
    : process_(PathBesideTest(kTrainerExe), {}, Start::Suspended), processId_(process_.id()) {
    for (const HookProcedure& procedure : procedures) {
        // Built in place in a list, since a FaultHook can be neither copied nor moved.
        hooks_.emplace_back(procedure.hookType, procedure.name, process_.mainThreadId());
    }
}

ChildProcess HookedTrainer::Run() {
    process_.Resume();
    // The moved-from process_ has no thread handle left, so Run works once. ProcessId() still
    // answers from its own copy.
    return std::move(process_);
}

} // namespace e2e
