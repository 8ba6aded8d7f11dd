#pragma once
// trainer.exe driven by window messages sent to its controls, not by mouse and
// keyboard input: fast enough for thousands of ticks, and able to set a
// handler going without waiting for it (for a test that holds the handler
// halfway). Each control message does what the control itself does on a
// click or a pick, so the same handlers run as for a user.
//
// Every call but StartPick returns once the handler it ran has ended. A
// trainer that does not answer within the timeout throws std::runtime_error.
#include "e2e/support/harness.h"
#include "e2e/support/trainer_controls.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

class TrainerByMessages : public TrainerWindow {
  public:
    // Starts trainer.exe from the test's folder and waits until its window shows.
    TrainerByMessages();
    // Drives a trainer already started (e.g. with the fault hook in it).
    explicit TrainerByMessages(RunningTrainer trainer);

    // One tick of the status timer, now; the real timer keeps its period.
    void Tick() const;
    // Clicks a radio box and checks that it is selected.
    void Select(platform::ControlId radioBox) const;
    // Replaces an edit box's text.
    void Type(platform::ControlId editBox, std::string_view text) const;
    // Clicks a button: its click handler has run on return.
    void Click(platform::ControlId button) const;
    // Chooses a list item as a pick from the opened list does; the
    // item-chosen handler has run on return.
    void Pick(platform::ControlId comboBox, int item) const;
    // The same pick, returning at once: the handler runs after the return.
    void StartPick(platform::ControlId comboBox, int item) const;
    // Returns once the trainer has handled everything posted to it before,
    // and what that posted in turn.
    void Settle() const;

  private:
    LRESULT Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) const;
};

} // namespace e2e
