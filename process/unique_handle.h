#pragma once
// Owns one kernel handle and closes it through the seam when it goes out of
// scope, so no path can leak it and CloseHandle is never called by hand. Each
// kind of handle says which values it owns; the others mean "no handle" and
// are never closed.
#include "process/windows_api.h"

namespace process {

using OwnsHandle = bool (*)(KernelHandle handle);

template <OwnsHandle Owns> class UniqueHandle {
  public:
    explicit UniqueHandle(KernelHandle handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() {
        if (IsValid()) {
            windowsApi.CloseHandle(handle_);
        }
    }

    bool IsValid() const { return Owns(handle_); }
    KernelHandle get() const { return handle_; }

  private:
    KernelHandle handle_;
};

inline constexpr KernelHandle kInvalidKernelHandle = static_cast<KernelHandle>(-1);

// A failed OpenProcess gives the null handle, and that is closed too: the close
// fails quietly.
constexpr bool OwnsAnyValue(KernelHandle /*handle*/) {
    return true;
}
using ProcessHandle = UniqueHandle<OwnsAnyValue>;

// A failed CreateToolhelp32Snapshot gives 0 or -1 (INVALID_HANDLE_VALUE).
constexpr bool IsSnapshot(KernelHandle handle) {
    return handle != 0 && handle != kInvalidKernelHandle;
}
using SnapshotHandle = UniqueHandle<IsSnapshot>;

} // namespace process
