// A small program on the Win32 window layer, for the tests of how it ends:
//
//   window_layer_demo.exe end-on-close EXIT_ROUTINE_LOG
//       a window whose destroyed handler calls EndProgram(7)
//   window_layer_demo.exe fail-load EXIT_ROUTINE_LOG
//       loads a window without the runtime's start-up, so building it fails
//   window_layer_demo.exe exhaust-heap EXIT_ROUTINE_LOG
//       after the runtime's start-up, allocates until the heap gives out
//
// The exit routine appends one line to EXIT_ROUTINE_LOG each time it runs.
#include "platform/window.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::int32_t kEndCode = 7;

const char* exitRoutineLog = nullptr;

constexpr std::size_t kHeapBlockSize = std::size_t{64} << 20;
// Kept where the compiler must assume it is read, so no allocation is dropped.
char* volatile heapBlock = nullptr;

void LogExitRoutine() {
    if (std::FILE* log = std::fopen(exitRoutineLog, "a")) {
        std::fputs("exit routine\n", log);
        std::fclose(log);
    }
}

void EndOnDestroy() {
    platform::EndProgram(kEndCode);
}

constexpr std::array kRows = {
    platform::ControlTemplate{
        "标签1", platform::ControlType::Label, {4, 4, 100, 15}, "演示", {}, {}, 0, nullptr},
};

constexpr platform::WindowTemplate kWindow = {
    .width = 200,
    .height = 120,
    .title = "",
    .controls = kRows,
    .created = nullptr,
    .destroyed = EndOnDestroy,
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string_view mode = argv[1];
    exitRoutineLog = argv[2];
    platform::RegisterExitRoutine(LogExitRoutine);
    if (mode == "end-on-close") {
        platform::InitRuntime();
    } else if (mode == "exhaust-heap") {
        platform::InitRuntime();
        for (;;) {
            heapBlock = new char[kHeapBlockSize];
        }
    } else if (mode != "fail-load") {
        return 2;
    }
    platform::LoadStartWindow(kWindow);
    platform::RunMessageLoop();
    return 0;
}
