/*
 * Stubs out the platform window calls over one shared record, which the bench setters write and
 * the two state getters read back, so choices must be made before a handler reads them.
 */
#include "bench/null_window.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Must not be a real control's index, or that radio box would read as checked before any choice.
constexpr std::uint16_t kNone = 0xFFFF;

struct Choices {
    std::uint16_t radioBox = kNone;
    std::uint16_t comboBox = kNone;
    std::int32_t item = -1;
};

Choices choices;

} // namespace

namespace bench {

void SelectRadio(platform::ControlId radioBox) {
    choices.radioBox = radioBox.index;
}

// Only the latest choice is kept: after item 4 in one box, choosing in another makes the first
// answer -1.
void ChooseItem(platform::ControlId comboBox, std::int32_t item) {
    choices.comboBox = comboBox.index;
    choices.item = item;
}

} // namespace bench

namespace platform {

void InitRuntime() {}
void RegisterExitRoutine(Handler) {}
void LoadStartWindow(const WindowTemplate&) {}
void RunMessageLoop() {}

void EndProgram(std::int32_t exitCode) {
    std::exit(exitCode);
}

// The exit status is -1 whatever the code.
void RaiseFatalError(std::int32_t code, std::string_view message) {
    std::fprintf(stderr, "%s\n", FatalErrorText(code, message).c_str());
    std::exit(-1);
}

std::string GetText(ControlId) {
    return {};
}
void SetText(ControlId, std::string_view) {}
void SetCaption(ControlId, std::string_view) {}
void SetVisible(ControlId, bool) {}
void SetTitle(std::string_view) {}
void SetAlwaysOnTop(bool) {}

std::int32_t GetCheckState(ControlId radioBox) {
    return radioBox.index == choices.radioBox ? 1 : 0;
}

std::int32_t GetCurrentSelection(ControlId comboBox) {
    return comboBox.index == choices.comboBox ? choices.item : -1;
}

} // namespace platform
