#include "e2e/stand_in_process.h"

#include "e2e/game_layout.h"

#include <algorithm>
#include <stdexcept>

namespace e2e {

StandIn StartStandIn(const std::vector<std::string>& arguments) {
    using game_layout::stand_in::kExeName;
    using game_layout::stand_in::kWindowClass;
    ChildProcess process(PathBesideTest(kExeName), arguments);
    const HWND window = WaitForProcessWindow(process.id(), kWindowClass);
    const bool hidden =
        std::find(arguments.begin(), arguments.end(), "--hidden") != arguments.end();
    if (!hidden && !WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) {
        throw std::runtime_error("the stand-in game's window was never shown");
    }
    // The move makes the returned StandIn the process's owner.
    return {std::move(process), window};
}

} // namespace e2e
