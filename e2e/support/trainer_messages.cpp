#include "e2e/support/trainer_messages.h"

#include "trainer/main_window.h"

#include <stdexcept>
#include <utility>

namespace e2e {

TrainerByMessages::TrainerByMessages() : TrainerWindow(StartTrainer()) {}

TrainerByMessages::TrainerByMessages(RunningTrainer trainer) : TrainerWindow(std::move(trainer)) {}

LRESULT TrainerByMessages::Send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(target, message, wParam, lParam, SMTO_NORMAL, kAnswerTimeoutMs,
                             &result)) {
        throw std::runtime_error("the trainer did not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(result);
}

void TrainerByMessages::Tick() const {
    Send(trainer_.window, WM_TIMER, StatusTimerId(), 0);
}

void TrainerByMessages::Select(platform::ControlId radioBox) const {
    HWND radio = Control(radioBox);
    Send(radio, BM_CLICK, 0, 0);
    if (Send(radio, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        throw std::runtime_error("radio box " + NameOf(radioBox) + " did not get selected");
    }
}

void TrainerByMessages::Type(platform::ControlId editBox, std::string_view text) const {
    const std::string copy(text);
    Send(Control(editBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

void TrainerByMessages::Click(platform::ControlId button) const {
    Send(Control(button), BM_CLICK, 0, 0);
}

void TrainerByMessages::Pick(platform::ControlId comboBox, int item) const {
    StartPick(comboBox, item);
    Settle();
}

// A pick from the opened list makes the item current, then tells the window
// with CBN_SELENDOK; the window layer reports the choice once that has settled.
void TrainerByMessages::StartPick(platform::ControlId comboBox, int item) const {
    HWND combo = Control(comboBox);
    if (Send(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0) != item) {
        throw std::runtime_error("no item " + std::to_string(item) + " in " + NameOf(comboBox));
    }
    if (!PostMessageA(trainer_.window, WM_COMMAND, MAKEWPARAM(CommandId(comboBox), CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(combo))) {
        throw std::runtime_error("cannot post to the trainer");
    }
}

// Posted messages are handled in the order they were posted, while a sent one
// may overtake them all; so once the trainer has handled a message posted
// now, it has handled everything posted before. The message is EM_SETMODIFY
// on an edit box that nothing in the trainer reads the flag of, flipping the
// flag, which is then watched. Twice, for what a handler of the first round
// posted in turn (a pick posts its notification, whose handling posts the
// window layer's report of the choice).
void TrainerByMessages::Settle() const {
    HWND probe = Control(trainer::kHitPointsBox);
    for (int round = 0; round < 2; ++round) {
        const bool flipped = Send(probe, EM_GETMODIFY, 0, 0) == 0;
        if (!PostMessageA(probe, EM_SETMODIFY, flipped ? TRUE : FALSE, 0)) {
            throw std::runtime_error("cannot post to the trainer");
        }
        const ULONGLONG deadline = GetTickCount64() + kAnswerTimeoutMs;
        while ((Send(probe, EM_GETMODIFY, 0, 0) != 0) != flipped) {
            if (GetTickCount64() > deadline) {
                throw std::runtime_error("the trainer did not handle what was posted to it");
            }
            Sleep(1);
        }
    }
}

} // namespace e2e
