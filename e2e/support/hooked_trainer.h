#pragma once
// The fault hook (fault_hook.dll) put into trainer.exe and armed by a test;
// fault_hook.h tells its procedures and the events that arm them.
#include "e2e/support/fault_hook.h"
#include "e2e/support/harness.h"

#include <windows.h>

#include <initializer_list>
#include <list>

namespace e2e {

// An event of the hook's protocol, made by the test: manual reset and not
// signalled, its being there arms the hook.
class HookEvent {
  public:
    HookEvent(DWORD processId, UINT_PTR id, const char* what);
    HookEvent(const HookEvent&) = delete;
    HookEvent& operator=(const HookEvent&) = delete;
    ~HookEvent();

    void Set() const;
    // Until the hook signals it; false after the timeout.
    bool Wait(DWORD timeoutMs = kWaitTimeoutMs) const;

  private:
    HANDLE event_;
};

// One of the hook's procedures on one thread; unhooked when this goes.
class FaultHook {
  public:
    FaultHook(int hookType, const char* procName, DWORD threadId);
    FaultHook(const FaultHook&) = delete;
    FaultHook& operator=(const FaultHook&) = delete;
    ~FaultHook();

  private:
    HMODULE dll_;
    HHOOK hook_;
};

struct HookProcedure {
    int hookType;
    const char* name;
};

// trainer.exe started suspended, with the hook's procedures on its main thread,
// the one that makes its window, so that they see even its first window and
// its first tick. Arm them under ProcessId(), then Run().
class HookedTrainer {
  public:
    explicit HookedTrainer(std::initializer_list<HookProcedure> procedures);

    DWORD ProcessId() const { return processId_; }
    // Lets the trainer run and hands it over; its hooks stay while this lives.
    ChildProcess Run();

  private:
    ChildProcess process_;
    DWORD processId_;
    std::list<FaultHook> hooks_;
};

} // namespace e2e
