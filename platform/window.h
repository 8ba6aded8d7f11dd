#pragma once
// The window layer: one window and its controls built from a declarative
// template, events delivered to handlers, and control properties read and
// written by control. Two implementations: Win32 (platform/win32) and an
// in-memory one for native tests (platform/memory); a program links one.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

using Handler = void (*)();

enum class ControlType : std::uint8_t { Label, EditBox, Button, RadioBox, ComboBox, Timer };

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

// What differs from the control type's defaults.
struct Look {
    bool wraps = false;        // label: breaks into lines, drawn from the top
    bool rightAligned = false; // label: caption against the right edge
    bool redText = false;
    bool songTypeface12 = false; // "宋体" at a 12-pixel character height
};

struct ControlTemplate {
    std::string_view name; // as the template stores it, e.g. "标签25"
    ControlType type;
    Rect rect;                // client coordinates
    std::string_view caption; // caption, or a combo box's text field
    std::span<const std::string_view> items;
    Look look;
    std::int32_t interval; // timer period in ms; 0 for other types
    Handler handler;       // click, item chosen or tick; nullptr for none
};

struct WindowTemplate {
    std::int32_t width; // whole window, frame and caption included
    std::int32_t height;
    std::string_view title;
    std::span<const ControlTemplate> controls; // row order; row 1 on top
    Handler created;
    Handler destroyed;
};

// Index of a control in its window template's rows.
struct ControlId {
    std::uint16_t index;
};

// Start-up and shutdown.
void InitRuntime();
void RegisterExitRoutine(Handler routine);
// Builds the window hidden and centred, creates the controls from the last row
// to the first, stacks row 1 on top, shows all but the timer, fires the
// created event, then shows and activates the window.
void LoadStartWindow(const WindowTemplate& window);
void RunMessageLoop();
// Runs the exit routine once, then ends the process with the code.
[[noreturn]] void EndProgram(std::int32_t exitCode);
// The fatal error box; ends with -1 without the exit routine.
[[noreturn]] void RaiseFatalError(std::int32_t code, std::string_view message);
std::string FatalErrorText(std::int32_t code, std::string_view message);

// Control properties.
std::string GetText(ControlId editBox); // a copy; empty when the box is empty
void SetText(ControlId editBox, std::string_view text);
void SetCaption(ControlId label, std::string_view caption);
void SetVisible(ControlId control, bool visible);
std::int32_t GetCheckState(ControlId radioBox);       // 1 while selected, else 0
std::int32_t GetCurrentSelection(ControlId comboBox); // 0-based, -1 for none
void SetTitle(std::string_view title);
void SetAlwaysOnTop(bool onTop);

} // namespace platform
