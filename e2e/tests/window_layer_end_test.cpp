// How a program on the Win32 window layer ends: through EndProgram with its
// exit routine, or through the fatal error box without it.
#include "e2e/support/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kDemoExe = "window_layer_demo.exe";
constexpr const char* kWindowClass = "TrainerMainWindow";

// A fresh log file for the demo's exit routine, removed again at the end.
class ExitRoutineLog {
  public:
    ExitRoutineLog()
        : path_(e2e::PathBesideTest("exit_routine_" + std::to_string(GetCurrentProcessId()) +
                                    ".log")) {
        DeleteFileA(path_.c_str());
    }
    ~ExitRoutineLog() { DeleteFileA(path_.c_str()); }
    const std::string& path() const { return path_; }
    std::string Read() const {
        std::ifstream file(path_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

  private:
    std::string path_;
};

bool HasIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            return true;
        }
    }
    return false;
}

TEST(WindowLayerEnd, EndProgramRunsTheExitRoutineOnceAndEndsWithItsCode) {
    const ExitRoutineLog log;
    e2e::ChildProcess demo(e2e::PathBesideTest(kDemoExe), {"end-on-close", log.path()});
    const HWND window = e2e::WaitForProcessWindow(demo.id(), kWindowClass);
    e2e::RequestClose(window);
    EXPECT_EQ(demo.WaitForExit(), 7u);
    EXPECT_EQ(log.Read(), "exit routine\n");
}

TEST(WindowLayerEnd, AFatalErrorEndsInTheErrorBoxWithoutTheExitRoutine) {
    struct Case {
        const char* mode;
        const char* text; // the box's text: the start of every one, then what went wrong
    };
    const Case cases[] = {
        {"fail-load",
         "运行时出错!\r\n\r\n错误信息：载入启动窗口失败"}, // a window that cannot be built
        {"exhaust-heap", "运行时出错!\r\n\r\n"},           // the heap run out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ExitRoutineLog log;
        e2e::ChildProcess demo(e2e::PathBesideTest(kDemoExe), {c.mode, log.path()});
        const HWND box = e2e::WaitForProcessWindow(demo.id(), e2e::kMessageBoxClass);
        // The box gets its texts just after it is created.
        EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::WindowTitle(box) == "错误"; }))
            << e2e::WindowTitle(box);
        EXPECT_TRUE(e2e::ShowsText(box, c.text)) << e2e::Readable(e2e::MessageBoxText(box));
        EXPECT_TRUE(HasIcon(box)) << "no icon in the box";
        EXPECT_EQ(e2e::FindProcessWindow(demo.id(), kWindowClass), nullptr);

        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(demo.WaitForExit(), static_cast<DWORD>(-1));
        EXPECT_EQ(log.Read(), "") << "the exit routine ran";
    }
}

} // namespace
