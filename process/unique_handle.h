#pragma once
// Owns one kernel handle and closes it through the seam when it goes out of
// scope, so no path can leak it. It closes whatever it was given, the null
// handle of a failed open included: that close fails quietly.
#include "process/windows_api.h"

#include <optional>
#include <utility>

namespace process {

class UniqueHandle {
  public:
    explicit UniqueHandle(KernelHandle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~UniqueHandle() { reset(); }

    KernelHandle get() const { return handle_.value_or(0); }

    void reset() {
        if (handle_) {
            windowsApi.CloseHandle(*std::exchange(handle_, {}));
        }
    }

  private:
    std::optional<KernelHandle> handle_; // empty once closed or moved from
};

} // namespace process
