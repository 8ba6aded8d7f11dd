// Sets up the trainer window for a picture: starts the stand-in game and
// trainer.exe beside this program, loads member 1 ("陆承轩") with real input,
// prints "ready" and keeps both running for a while, then ends them.
//
//   screenshot_driver.exe [--hold-ms N]   (default 10000)
//
// Exit code 0 after the hold, 1 when the window could not be set up.
#include "e2e/support/harness.h"
#include "e2e/support/stand_in_process.h"
#include "e2e/support/trainer_driver.h"
#include "testing/game_layout.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

constexpr DWORD kDefaultHoldMs = 10000;
constexpr int kMemberItem = 1;

DWORD HoldMs(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--hold-ms") {
            return static_cast<DWORD>(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    return kDefaultHoldMs;
}

} // namespace

int main(int argc, char** argv) {
    using namespace game_layout;
    try {
        const e2e::StandIn game = e2e::StartStandIn();

        e2e::TrainerDriver trainerExe;
        trainerExe.HurryTick();
        trainerExe.Pick(trainer::kCharacterList, kMemberItem);
        // Out of the picture, so that nothing shows the mouse over it.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        trainerExe.HurryTick();

        std::printf("ready\n");
        std::fflush(stdout);
        Sleep(HoldMs(argc, argv));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screenshot driver: %s\n", error.what());
        return 1;
    }
}
