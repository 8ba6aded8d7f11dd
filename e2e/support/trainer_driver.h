#pragma once
// trainer.exe driven as its user drives it: controls found where the window
// template puts them, texts read as the window shows them, and real mouse and
// keyboard input (SendInput) for typing, clicking and picking list items.
//
// Every helper waits until the trainer has handled the input it sent, so the
// handler that the input runs has ended when the helper returns. Failures to
// find a control or to see the input take effect throw std::runtime_error.
#include "e2e/support/harness.h"
#include "e2e/support/trainer_controls.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace e2e {

class TrainerDriver : public TrainerWindow {
  public:
    // Starts trainer.exe from the test's folder and waits until its window shows.
    TrainerDriver();

    // Clicks into the edit box, replaces its text by typing, and waits until it shows it.
    void TypeInto(platform::ControlId editBox, std::wstring_view text);
    // A left click in the middle of a button; its click handler has run on return.
    void Click(platform::ControlId button);
    // Clicks the radio box and waits until it is selected.
    void Select(platform::ControlId radioBox);
    // Clicks the combo box's arrow and returns the opened list (class
    // ComboLBox) once it has taken the mouse, as it does when the arrow is let go.
    HWND OpenList(platform::ControlId comboBox);
    // Presses Escape and waits until the list has closed with no choice made.
    void CloseList(platform::ControlId comboBox);
    // Opens the combo box's list with its arrow and clicks the item in it. The
    // item-chosen handler runs from a posted message, so a tick is hurried
    // after it: on return both have run.
    void Pick(platform::ControlId comboBox, int item);
    // Has a tick of the status timer run now instead of at its next period;
    // on return a whole tick has run after everything sent before.
    void HurryTick();
    // Asks the window to close, as its close box does.
    void Close();
};

} // namespace e2e
