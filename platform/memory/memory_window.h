#pragma once
// The in-memory window layer for native tests: controls are plain records, and
// the test drives events (click, choose an item, type, select a radio box,
// tick, close) in place of a user and a message loop.
#include "platform/window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::memory {

struct ControlState {
    const ControlTemplate* row = nullptr;
    bool visible = false;
    std::string text; // edit box text, label caption, combo box text field
    std::int32_t checkState = 0;
    std::int32_t currentSelection = -1;
};

struct WindowState {
    const WindowTemplate* window = nullptr;
    std::string title;
    std::vector<ControlState> controls; // by template row
    Handler exitRoutine = nullptr;
    // What the layer was asked to do, in order: "InitRuntime", "RegisterExitRoutine",
    // "CreateWindow", "CreateControl <name>", "ShowControls", "Created", "ShowWindow",
    // "AlwaysOnTop <0 or 1>", "RunMessageLoop", "EndProgram <code>".
    std::vector<std::string> log;
};

// Thrown where the real layer would end the process.
struct ProgramEnded {
    std::int32_t exitCode;
};
struct FatalErrorRaised {
    std::string text;
};

WindowState& Window();
ControlState& ControlOf(ControlId control);
void Reset();

// Events as a user raises them.
void Click(ControlId button);
void ChooseItem(ControlId comboBox, std::int32_t index); // commits the choice, then the event
void Type(ControlId control, std::string_view text);     // no event, as typing raises none
void SelectRadio(ControlId radioBox);                    // clears the others of the group
void Tick();                                             // the timer's event
// Destroys the window: runs the destroyed handler; gives the exit code it ended with.
std::int32_t CloseWindow();

} // namespace platform::memory
