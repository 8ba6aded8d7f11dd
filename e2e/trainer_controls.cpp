/*
 * Connects the rows of the trainer's window template with the live windows of a trainer running as
 * another process. A name is resolved to its row index, the index to a control id, and the id to a
 * child window, which is then checked against its row. Starting waits for the window to exist and
 * then to be visible, so callers get a handle they can use at once. Texts are read by message with
 * a time limit, so a trainer that hangs becomes an exception.
 */
#include "e2e/trainer_controls.h"

#include "platform/win32/controls.h"
#include "trainer/main_window.h"

#include <stdexcept>

namespace e2e {
namespace {

using platform::ControlTemplate;
using platform::ControlType;

std::runtime_error Failure(std::string_view what) {
    return std::runtime_error(Readable(what));
}

// The first row with the name wins. An unknown name throws, so callers never get an index outside
// kRows.
std::size_t RowIndex(std::string_view name) {
    const auto& rows = trainer::window_rows::kRows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].name == name) {
            return index;
        }
    }
    throw Failure("no control named " + std::string(name) + " in the window template");
}

} // namespace

RunningTrainer StartTrainer() {
    return ShownTrainer(ChildProcess(PathBesideTest(kTrainerExe)));
}

RunningTrainer ShownTrainer(ChildProcess process) {
    const HWND window = WaitForProcessWindow(process.id(), kTrainerWindowClass);
    if (!WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) {
        throw std::runtime_error("the trainer window was never shown");
    }
    return {std::move(process), window};
}

const ControlTemplate& RowNamed(std::string_view name) {
    return trainer::window_rows::kRows[RowIndex(name)];
}

const char* ClassFor(ControlType type) {
    switch (type) {
    case ControlType::Label:
        return "Static";
    case ControlType::EditBox:
        return "Edit";
    case ControlType::Button:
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

int ControlId(std::string_view name) {
    // Ids follow the row order, so row 3 has kFirstControlId + 3; timer rows use up a number too.
    return platform::win32::kFirstControlId + static_cast<int>(RowIndex(name));
}

UINT_PTR StatusTimerId() {
    return platform::win32::kFirstTimerId + trainer::Control("时钟1").index;
}

RECT RectInParent(HWND child, HWND parent) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND ControlWindow(HWND trainerWindow, std::string_view name) {
    const ControlTemplate& row = RowNamed(name);
    const HWND control = GetDlgItem(trainerWindow, ControlId(name));
    if (control == nullptr) {
        throw Failure("the trainer window has no control " + std::string(name));
    }
    const RECT rect = RectInParent(control, trainerWindow);
    // The size is left out of the comparison, because the window layer may make a control higher
    // than its row.
    if (ClassOf(control) != ClassFor(row.type) || rect.left != row.rect.left ||
        rect.top != row.rect.top) {
        throw Failure("the control " + std::string(name) + " is not the " + ClassFor(row.type) +
                      " where its row puts it");
    }
    return control;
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
        // The count leaves out the terminator. With 256 units, 254 characters are accepted, while
        // 255 fill the buffer and lead to another read with 512.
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

} // namespace e2e
