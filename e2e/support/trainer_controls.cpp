/*
 * Finds the trainer's window and controls from outside and reads their texts. A control's index
 * leads both to its template row and to its window id; ControlWindow looks the child up by that id
 * and then checks it against the row. TrainerWindow routes its text and visibility queries through
 * that lookup, so a control out of place throws instead of giving a wrong answer. LoadedFields
 * builds the expected texts to compare with.
 */
#include "e2e/support/trainer_controls.h"

#include "platform/win32/controls.h"
#include "trainer/main_window.h"

#include <stdexcept>

namespace e2e {
namespace {

using platform::ControlTemplate;
using platform::ControlType;

// Control names are code page 936 bytes, so the message is turned into UTF-8 before it is thrown.
std::runtime_error Failure(std::string_view what) {
    return std::runtime_error(Readable(what));
}

} // namespace

RunningTrainer StartTrainer() {
    return ShownTrainer(ChildProcess(PathBesideTest(kTrainerExe)));
}

RunningTrainer ShownTrainer(ChildProcess process) {
    // This finds the window even while it is hidden, so its visibility is waited for next. The
    // process was taken by value: on a throw it is ended here.
    const HWND window = WaitForProcessWindow(process.id(), kTrainerWindowClass);
    if (!WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) {
        throw std::runtime_error("the trainer window was never shown");
    }
    return {std::move(process), window};
}

const ControlTemplate& RowOf(platform::ControlId control) {
    // at() checks the range, so an index outside the template throws std::out_of_range.
    return trainer::window_rows::kRows.at(control.index);
}

std::string NameOf(platform::ControlId control) {
    return std::string(RowOf(control).name);
}

std::string ReadableName(platform::ControlId control) {
    return Readable(NameOf(control));
}

const char* ClassFor(ControlType type) {
    switch (type) {
    case ControlType::Label:
        return "Static";
    case ControlType::EditBox:
        return "Edit";
    case ControlType::Button:
    // Radio boxes and push buttons share one window class, so the class check in ControlWindow
    // cannot tell them apart.
    case ControlType::RadioBox:
        return "Button";
    case ControlType::ComboBox:
        return "ComboBox";
    case ControlType::Timer:
        break;
    }
    return "";
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

int CommandId(platform::ControlId control) {
    // Ids follow the row order: the control with index 3 has kFirstControlId + 3.
    return platform::win32::kFirstControlId + static_cast<int>(control.index);
}

UINT_PTR StatusTimerId() {
    return platform::win32::kFirstTimerId + trainer::Control("时钟1").index;
}

RECT RectInParent(HWND child, HWND parent) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // A RECT is laid out as two POINTs, so both corners are converted from screen to client
    // coordinates in one call. With the parent's client area at 100,80, a child at 110,100 comes
    // out at 10,20.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND ControlWindow(HWND trainerWindow, platform::ControlId control) {
    const ControlTemplate& row = RowOf(control);
    const HWND window = GetDlgItem(trainerWindow, CommandId(control));
    if (window == nullptr) {
        throw Failure("the trainer window has no control " + NameOf(control));
    }
    const RECT rect = RectInParent(window, trainerWindow);
    // Only the class and the top left corner are compared; a different size passes.
    if (ClassOf(window) != ClassFor(row.type) || rect.left != row.rect.left ||
        rect.top != row.rect.top) {
        throw Failure("the control " + NameOf(control) + " is not the " + ClassFor(row.type) +
                      " where its row puts it");
    }
    return window;
}

std::wstring WideText(HWND window) {
    // Grown until the text fits with room to spare: a full buffer may have cut it.
    std::wstring text(256, L'\0');
    for (;;) {
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(),
                                 reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                                 kAnswerTimeoutMs, &copied)) {
            throw std::runtime_error("the trainer did not answer WM_GETTEXT");
        }
        // copied leaves out the terminating null. With 256 units, 254 copied is accepted, but 255
        // fills the buffer and may be a cut text, so the whole text is asked for again with 512.
        if (copied + 1 < text.size()) {
            text.resize(copied);
            return text;
        }
        text.assign(text.size() * 2, L'\0');
    }
}

std::string ControlText(HWND window) {
    return Cp936FromWide(WideText(window));
}

DWORD TrainerWindow::ThreadId() const {
    return GetWindowThreadProcessId(trainer_.window, nullptr);
}

HWND TrainerWindow::Control(platform::ControlId control) const {
    return ControlWindow(trainer_.window, control);
}

std::string TrainerWindow::Title() const {
    return WindowTitle(trainer_.window);
}

std::string TrainerWindow::Text(platform::ControlId control) const {
    return ControlText(Control(control));
}

bool TrainerWindow::IsShown(platform::ControlId control) const {
    // IsWindowVisible also looks at the parents, so this is false for each control while the
    // trainer's window is hidden.
    return IsWindowVisible(Control(control)) != FALSE;
}

std::vector<ShownText> LoadedFields(const game_layout::MemberValues& v, bool spirit) {
    // Current and maximum share one label: 120 and 300 give "120/300".
    const auto pair = [](int current, int maximum) {
        return std::to_string(current) + "/" + std::to_string(maximum);
    };
    return {
        {trainer::kLevelBox, std::to_string(v.level)},
        {trainer::kHitPointsLabel, pair(v.hitPoints, v.maxHitPoints)},
        {trainer::kStaminaOrSpiritLabel,
         spirit ? pair(v.spirit, v.maxSpirit) : pair(v.stamina, v.maxStamina)},
        {trainer::kAttackBox, std::to_string(v.attack)},
        {trainer::kDefenseBox, std::to_string(v.defense)},
        {trainer::kSpeedBox, std::to_string(v.speed)},
        {trainer::kHitRateBox, std::to_string(v.hitRate)},
        {trainer::kEvasionBox, std::to_string(v.evasion)},
        {trainer::kCriticalRateBox, std::to_string(v.criticalRate)},
        {trainer::kYinYangLabel, std::to_string(v.yinYang)},
        {trainer::kInitialMoraleBox, std::to_string(v.initialMorale)},
        {trainer::kTeamMoraleBox, std::to_string(v.teamMorale)},
        {trainer::kTotalExpLabel, std::to_string(v.totalExp)},
        {trainer::kNextLevelExpBox, std::to_string(v.nextLevelExp)},
    };
}

} // namespace e2e
