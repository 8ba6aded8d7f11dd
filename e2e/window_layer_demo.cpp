// A small program on the Win32 window layer, for the tests of how it ends:
//
//   window_layer_demo.exe end-on-close EXIT_ROUTINE_LOG
//       a window whose destroyed handler calls EndProgram(7)
//   window_layer_demo.exe fail-load EXIT_ROUTINE_LOG
//       loads a window without the runtime's start-up, so building it fails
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
        "标签1", platform::ControlType::Label, {4, 4, 100, 15}, "演示", {}, {}, 0, nullptr, {}},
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
    } else if (mode != "fail-load") {
        return 2;
    }
    platform::LoadStartWindow(kWindow);
    platform::RunMessageLoop();
    return 0;
}
