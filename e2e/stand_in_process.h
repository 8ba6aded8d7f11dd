#pragma once
// The stand-in game as a test starts it.
#include "e2e/harness.h"

#include <string>
#include <vector>

namespace e2e {

struct StandIn {
    ChildProcess process;
    HWND window;
};

// Starts the stand-in and waits for its window, and, unless --hidden was
// asked for, until the window is shown: the stand-in creates it first and
// shows it after, and the finder looks at visible windows only.
StandIn StartStandIn(const std::vector<std::string>& arguments = {});

} // namespace e2e
