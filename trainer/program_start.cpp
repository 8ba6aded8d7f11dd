#include "trainer/program_start.h"

#include "platform/window.h"
#include "process/window_finder.h"
#include "trainer/encounter_code.h"
#include "trainer/game_state.h"
#include "trainer/main_window.h"

namespace trainer {

std::int32_t ProgramStart() {
    platform::InitRuntime();
    process::CreateWindowList();
    platform::RegisterExitRoutine(process::FreeWindowList);
    platform::LoadStartWindow(MainWindow);
    platform::RunMessageLoop();
    return 0;
}

void InitMainWindow() {
    platform::SetAlwaysOnTop(true);
}

// Puts the game's own code back at both sites, whatever the switch did, and
// ends the program.
void RestoreCodeAndExit() {
    if (PatchSitesHoldGameCode(state.GamePid)) {
        WriteUnpatchedCode(state.GamePid);
    }
    platform::EndProgram(0);
}

} // namespace trainer
