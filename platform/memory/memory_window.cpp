/*
 * Plays the window layer in memory, on one state shared by the platform calls and the test's
 * events. LoadStartWindow fills the controls from the template, so it comes before the events,
 * which run the template's handlers directly on the caller's stack. EndProgram and RaiseFatalError
 * leave by exception, which unwinds through the running handler. Reset empties the state for
 * another run.
 */
#include "platform/memory/memory_window.h"

#include "platform/text.h"

#include <stdexcept>

namespace platform::memory {
namespace {

WindowState state;

void Run(Handler handler) {
    if (handler != nullptr) {
        handler();
    }
}

} // namespace

WindowState& Window() {
    return state;
}

// Before a load the list is empty, so every id throws. The reference points into the vector:
// loading again or Reset invalidates it.
ControlState& ControlOf(ControlId control) {
    if (control.index >= state.controls.size()) {
        throw std::out_of_range("no such control: the window is not loaded");
    }
    return state.controls[control.index];
}

void Reset() {
    state = WindowState{};
}

// Visibility is not checked, so a hidden button's handler runs too.
void Click(ControlId button) {
    Run(ControlOf(button).row->handler);
}

void ChooseItem(ControlId comboBox, std::int32_t index) {
    ControlState& combo = ControlOf(comboBox);
    combo.currentSelection = index;
    // The index must name an existing item: the cast would turn -1 into a huge subscript.
    combo.text = std::string(combo.row->items[static_cast<std::size_t>(index)]);
    Run(combo.row->handler);
}

void Type(ControlId control, std::string_view text) {
    ControlOf(control).text = text;
}

void SelectRadio(ControlId radioBox) {
    // All radio boxes of the window count as one group here, and no handler runs.
    for (ControlState& control : state.controls) {
        if (control.row->type == ControlType::RadioBox) {
            control.checkState = 0;
        }
    }
    ControlOf(radioBox).checkState = 1;
}

void Tick() {
    for (const ControlState& control : state.controls) {
        if (control.row->type == ControlType::Timer && control.row->interval > 0) {
            Run(control.row->handler);
        }
    }
}

std::int32_t CloseWindow() {
    try {
        Run(state.window->destroyed);
    } catch (const ProgramEnded& ended) {
        return ended.exitCode;
    }
    // Reached when the handler is null or returns; a FatalErrorRaised passes through to the
    // caller.
    throw std::logic_error("the destroyed handler did not end the program");
}

} // namespace platform::memory

namespace platform {

using memory::state;

void InitRuntime() {
    state.log.emplace_back("InitRuntime");
}

void RegisterExitRoutine(Handler routine) {
    state.log.emplace_back("RegisterExitRoutine");
    state.exitRoutine = routine;
}

void LoadStartWindow(const WindowTemplate& window) {
    // Only the address is kept, as with the rows below, so the template must outlive its use here.
    state.window = &window;
    state.title = window.title;
    state.log.emplace_back("CreateWindow");
    state.controls.assign(window.controls.size(), {});
    // Goes from the last row to the first: three rows log 2, 1, 0. The test precedes the
    // decrement, so the unsigned index stops cleanly at 0.
    for (std::size_t row = window.controls.size(); row-- > 0;) {
        memory::ControlState& control = state.controls[row];
        control.row = &window.controls[row];
        control.text = control.row->caption;
        state.log.push_back("CreateControl " + std::string(control.row->name));
    }
    // Set before the created handler runs, so what that handler hides stays hidden.
    for (memory::ControlState& control : state.controls) {
        control.visible = control.row->type != ControlType::Timer;
    }
    state.log.emplace_back("ShowControls");
    state.log.emplace_back("Created");
    if (window.created != nullptr) {
        window.created();
    }
    state.log.emplace_back("ShowWindow");
}

void RunMessageLoop() {
    state.log.emplace_back("RunMessageLoop");
}

void EndProgram(std::int32_t exitCode) {
    state.log.push_back("EndProgram " + ToText(exitCode));
    // Cleared before the call, so a routine that itself calls EndProgram is not entered again.
    const Handler routine = state.exitRoutine;
    state.exitRoutine = nullptr; // once only
    if (routine != nullptr) {
        routine();
    }
    throw memory::ProgramEnded{exitCode};
}

void RaiseFatalError(std::int32_t code, std::string_view message) {
    throw memory::FatalErrorRaised{FatalErrorText(code, message)};
}

std::string GetText(ControlId editBox) {
    return memory::ControlOf(editBox).text;
}
void SetText(ControlId editBox, std::string_view text) {
    memory::ControlOf(editBox).text = text;
}
void SetCaption(ControlId label, std::string_view caption) {
    memory::ControlOf(label).text = caption;
}
void SetVisible(ControlId control, bool visible) {
    memory::ControlOf(control).visible = visible;
}
std::int32_t GetCheckState(ControlId radioBox) {
    return memory::ControlOf(radioBox).checkState;
}
std::int32_t GetCurrentSelection(ControlId comboBox) {
    return memory::ControlOf(comboBox).currentSelection;
}
void SetTitle(std::string_view title) {
    state.title = title;
}
void SetAlwaysOnTop(bool onTop) {
    state.log.emplace_back(onTop ? "AlwaysOnTop 1" : "AlwaysOnTop 0");
}

} // namespace platform
