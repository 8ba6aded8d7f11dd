/*
 * Runs the window search against a fake desktop that records the Windows calls made, so a test can
 * check which window came back and also how it was found. The search takes one of two paths: a
 * class name alone goes to FindWindowExA, while an exe name or title part leads to an enumeration
 * of visible windows whose records are then filtered. The enumeration gathers its records in the
 * global WindowList and leaves it empty afterwards, and many tests check that as shared state. The
 * fixture creates that list before a test body runs and frees it afterwards. A search or lookup
 * that finds nothing gives -1.
 */
#include "process/window_finder.h"

#include "tests/fake_desktop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fake::Call;
using process::FindProcessIdByExeName;
using process::FindTargetWindow;
using process::GetWindowProcessId;
using process::WindowInfoList;
using process::WindowList;

constexpr std::uint32_t kGame = 4242;
constexpr std::uint32_t kOther = 77;

class WindowFinderTest : public fake::FakeDesktopTest {
  protected:
    WindowFinderTest() {
        process::CreateWindowList();
        // The order counts: explorer.exe is the entry a snapshot walk meets first and Swd5.exe the
        // second, and the exact call sequences expected further down rest on that.
        desktop.AddProcess(kOther, "explorer.exe");
        desktop.AddProcess(kGame, "Swd5.exe");
    }
    // Also runs after a test that has already freed the list itself, so FreeWindowList has to
    // accept a null WindowList.
    ~WindowFinderTest() override { process::FreeWindowList(); }

    // False for a null list as well as for a filled one: after a search the list must still exist
    // and hold nothing.
    static bool WindowListIsEmpty() { return WindowList && WindowList->empty(); }
};

// A window is present, so the -1 comes from the missing filters and not from an empty desktop.
TEST_F(WindowFinderTest, NoFilterGivesMinusOneWithoutAnyWindowsCall) {
    desktop.AddWindow({.handle = 0x10, .title = "Swd5", .className = "Swd5Class"});
    EXPECT_EQ(FindTargetWindow("", "", ""), -1);
    EXPECT_TRUE(desktop.Calls().empty());
}

TEST_F(WindowFinderTest, ClassAloneAsksFindWindowExAndMayGiveAHiddenWindow) {
    desktop.AddWindow({.handle = 0x10, .title = "Swd5", .className = "Shown"});
    desktop.AddWindow({.handle = 0x20, .className = "Hidden", .visible = false});

    EXPECT_EQ(FindTargetWindow("", "Hidden", ""), 0x20);
    EXPECT_EQ(desktop.Calls(), (std::vector<Call>{{"FindWindowExA", {0, 0, false}, "Hidden"}}));
    EXPECT_EQ(FindTargetWindow("", "Missing", ""), -1);
    // Checked after the miss too: a class that FindWindowExA does not find is not looked for again
    // by enumeration.
    EXPECT_TRUE(desktop.CallsTo("EnumWindows").empty());
}

// One scene, many searches: each case names the filters and the window that
// must come back.
TEST_F(WindowFinderTest, EnumeratingSearchAppliesEveryGivenFilter) {
    // Two titles built on this filler sit on either side of the 254-byte limit. 250 + "Edge" is
    // exactly 254 bytes and is kept whole, while 250 + "xxxx" fills all 254, so the "Tail" behind
    // it is cut off.
    const std::string filler250(250, 'x');
    desktop.AddWindow(
        {.handle = 0x10, .title = "trainer", .className = "Main", .processId = kOther});
    // Stands ahead of the other Swd5 titles and belongs to the game's process, so a search that
    // examined hidden windows would return 0x20 where the cases expect 0x70 or 0x80.
    desktop.AddWindow({.handle = 0x20,
                       .title = "Swd5 hidden",
                       .className = "Game",
                       .visible = false,
                       .processId = kGame});
    // 0xB0 is a lead byte and takes the S with it as one character, so this title does not contain
    // "Swd5" although its bytes do. It comes before 0x70, so a plain byte search would return the
    // wrong window.
    desktop.AddWindow(
        {.handle = 0x30, .title = "\xB0Swd5", .className = "Main", .processId = kOther});
    desktop.AddWindow({.handle = 0x40, .title = "", .className = "Empty", .processId = kOther});
    desktop.AddWindow({.handle = 0x50,
                       .title = filler250 + "xxxxTail",
                       .className = "Long",
                       .processId = kOther});
    desktop.AddWindow(
        {.handle = 0x60, .title = "swd5 lower", .className = "Lower", .processId = kOther});
    desktop.AddWindow(
        {.handle = 0x70, .title = "first Swd5", .className = "Main", .processId = kOther});
    // The one visible window of the game's process, which is why the cases with Swd5.exe expect
    // 0x80 although 0x70 has a matching title and comes earlier.
    desktop.AddWindow(
        {.handle = 0x80, .title = "second Swd5", .className = "Game", .processId = kGame});
    desktop.AddWindow(
        {.handle = 0x90, .title = filler250 + "Edge", .className = "Long", .processId = kOther});

    struct Case {
        const char* what;
        std::string exeName;
        std::string className;
        std::string titlePart;
        process::WindowHandle expected;
    };
    // Where several windows could match, the earliest one that passes all filters wins. For "all
    // three", 0x10 has the right process and class but the wrong title, 0x30 fails on its split
    // character, and 0x70 is the first to pass.
    const Case cases[] = {
        {"first visible match wins; hidden and split matches skipped", "", "", "Swd5", 0x70},
        {"hidden windows are never examined", "", "", "hidden", -1},
        {"title case matters", "", "", "swd5", 0x60},
        {"title case matters the other way", "", "", "SWD5", -1},
        {"a double-byte character does not end before the part", "", "", "\xB0Swd5", 0x30},
        {"class and title", "", "Game", "Swd5", 0x80},
        {"class is exact", "", "game", "Swd5", -1},
        {"class is whole", "", "Gam", "Swd5", -1},
        {"class and title must both pass", "", "Empty", "Swd5", -1},
        {"exe and title", "Swd5.exe", "", "Swd5", 0x80},
        {"exe alone", "Swd5.exe", "", "", 0x80},
        {"exe name case matters", "swd5.exe", "", "Swd5", -1},
        {"exe name is whole", "Swd5", "", "Swd5", -1},
        {"unknown exe", "nothing.exe", "", "Swd5", -1},
        {"all three", "explorer.exe", "Main", "Swd5", 0x70},
        {"title read up to byte 254", "", "", "xEdge", 0x90},
        {"title cut after byte 254", "", "", "Tail", -1},
        {"no title has it", "", "", "Swd6", -1},
    };
    // The cases share one desktop and one global list, so a record left behind by one search could
    // turn up in the next. No case gives a class alone, hence no FindWindowExA call.
    for (const Case& c : cases) {
        EXPECT_EQ(FindTargetWindow(c.exeName, c.className, c.titlePart), c.expected) << c.what;
        EXPECT_TRUE(WindowListIsEmpty()) << c.what;
        EXPECT_TRUE(desktop.CallsTo("FindWindowExA").empty()) << c.what;
    }
}

TEST_F(WindowFinderTest, EmptyTitleNeverPassesTheTitleFilter) {
    desktop.AddWindow({.handle = 0x10, .title = "", .className = "Game"});
    EXPECT_EQ(FindTargetWindow("", "Game", ""), 0x10); // class only: FindWindowExA
    // Adding a title part moves the search to the enumeration, where the same window is now
    // rejected for its empty title.
    EXPECT_EQ(FindTargetWindow("", "Game", "S"), -1);
}

TEST_F(WindowFinderTest, NoWindowsOrFailedEnumerationGivesMinusOne) {
    EXPECT_EQ(FindTargetWindow("", "", "Swd5"), -1);
    desktop.AddWindow({.handle = 0x10, .title = "Swd5"});
    // The window added above would match, so only the failed enumeration can account for the -1.
    desktop.failEnumWindows = true;
    EXPECT_EQ(FindTargetWindow("", "", "Swd5"), -1);
    EXPECT_TRUE(WindowListIsEmpty());
}

TEST_F(WindowFinderTest, ExeFilterWalksASnapshotPerRecordAndClosesEachOne) {
    desktop.AddWindow({.handle = 0x10, .title = "a", .processId = kOther});
    desktop.AddWindow({.handle = 0x20, .title = "b", .processId = kGame});
    EXPECT_EQ(FindTargetWindow("Swd5.exe", "", ""), 0x20);
    // The process id is looked up afresh for each record examined: the first window belongs to
    // explorer.exe and fails, the second matches, which makes two snapshots. An equal number of
    // closes shows that no handle is left open.
    EXPECT_EQ(desktop.CallsTo("CreateToolhelp32Snapshot").size(), 2u);
    EXPECT_EQ(desktop.CallsTo("CloseHandle").size(), 2u);
}

TEST_F(WindowFinderTest, CollectsVisibleWindowsInEnumerationOrder) {
    const std::string longTitle(300, 't');
    const std::string longClass(300, 'c');
    // Handles are added as 0x30, 0x10, 0x20, so a list sorted by handle would not pass for one in
    // enumeration order.
    desktop.AddWindow(
        {.handle = 0x30, .title = "third", .className = "C3", .processId = 3, .threadId = 33});
    desktop.AddWindow({.handle = 0x10, .title = "hidden", .visible = false, .processId = 1});
    desktop.AddWindow({.handle = 0x20, .title = longTitle, .className = longClass});

    WindowInfoList list;
    EXPECT_EQ(process::EnumerateVisibleWindows(list), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].window, 0x30);
    EXPECT_EQ(list[0].processId, 3u);
    EXPECT_EQ(list[0].threadId, 33u);
    EXPECT_EQ(list[0].className, "C3");
    EXPECT_EQ(list[0].title, "third");
    EXPECT_EQ(list[1].window, 0x20);
    // A record keeps the plain 0, whereas GetWindowProcessId turns the same answer into -1.
    EXPECT_EQ(list[1].processId, 0u); // the system gave none
    // The 255 passed to the system counts the terminating null, which leaves 254 bytes of a
    // 300-byte text.
    EXPECT_EQ(list[1].title, std::string(254, 't'));
    EXPECT_EQ(list[1].className, std::string(254, 'c'));
    EXPECT_TRUE(WindowListIsEmpty());

    // The title is read before the class, both with room for 254 bytes, and
    // the process id is cleared before it is asked for.
    EXPECT_EQ(desktop.Calls(), (std::vector<Call>{
                                   {"EnumWindows", {0}},
                                   {"IsWindowVisible", {0x30}},
                                   {"GetWindowTextA", {0x30, 255}},
                                   {"GetClassNameA", {0x30, 255}},
                                   {"GetWindowThreadProcessId", {0x30, 0}},
                                   {"IsWindowVisible", {0x10}},
                                   {"IsWindowVisible", {0x20}},
                                   {"GetWindowTextA", {0x20, 255}},
                                   {"GetClassNameA", {0x20, 255}},
                                   {"GetWindowThreadProcessId", {0x20, 0}},
                               }));
}

TEST_F(WindowFinderTest, EnumerationReplacesWhatTheListHeld) {
    desktop.AddWindow({.handle = 0x10, .title = "now"});
    // Two stale records against one real window: appending would give three, and overwriting only
    // the front would leave 0x98 behind.
    WindowInfoList list = {{0x99, 1, 2, "old class", "old title"}, {0x98, 3, 4, "", ""}};
    EXPECT_EQ(process::EnumerateVisibleWindows(list), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].window, 0x10);
    EXPECT_EQ(list[0].title, "now");

    // With no visible window left, the caller's list must still be cleared rather than keep the
    // previous result.
    desktop.WindowOf(0x10).visible = false;
    EXPECT_EQ(process::EnumerateVisibleWindows(list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(WindowListIsEmpty());
}

TEST_F(WindowFinderTest, WorksWhenTheGlobalListWasNeverCreated) {
    // Enumerating before CreateWindowList makes the list rather than failing.
    process::FreeWindowList();
    desktop.AddWindow({.handle = 0x10, .title = "Swd5"});
    EXPECT_EQ(FindTargetWindow("", "", "Swd5"), 0x10);
    EXPECT_TRUE(WindowListIsEmpty());

    process::FreeWindowList();
    // Called directly, without an enumeration around it, so the record stays in the global list,
    // which this call had to create first.
    process::CollectWindow(0x10);
    ASSERT_TRUE(WindowList);
    EXPECT_EQ(WindowList->size(), 1u);
}

TEST_F(WindowFinderTest, FreeWindowListReleasesRecordsStillHeld) {
    // Short strings are often stored inside the string object itself. A long title gives the
    // record a heap block of its own, so a record that is dropped without being destroyed shows up
    // as a leak.
    desktop.AddWindow({.handle = 0x10, .title = "a title long enough to live on the heap"});
    process::CollectWindow(0x10);
    // The same window collected twice gives two records; duplicates are not merged.
    process::CollectWindow(0x10);
    ASSERT_EQ(WindowList->size(), 2u);
    process::FreeWindowList(); // the leak checker sees anything left behind
    EXPECT_EQ(WindowList, nullptr);
}

TEST_F(WindowFinderTest, FindProcessIdByExeNameComparesWholeNamesExactly) {
    desktop.AddProcess(5, std::string(259, 'n')); // the longest name an entry holds
    struct Case {
        std::string exeName;
        process::ProcessId expected;
    };
    // Names are compared as given: no case folding, no trimming of the trailing space, and no
    // stripping of a path, since a process entry holds just the file name.
    const Case cases[] = {
        {"Swd5.exe", kGame},        {"explorer.exe", kOther},
        {"SWD5.EXE", -1},           {"Swd5.ex", -1},
        {"Swd5.exe ", -1},          {"C:\\Game\\Swd5.exe", -1},
        {std::string(259, 'n'), 5}, {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindProcessIdByExeName(c.exeName), c.expected) << '"' << c.exeName << '"';
    }
}

TEST_F(WindowFinderTest, SnapshotIsClosedOnTheFoundAndTheNotFoundPath) {
    EXPECT_EQ(FindProcessIdByExeName("explorer.exe"), static_cast<process::ProcessId>(kOther));
    // The handle's value is known only once the call has been made, so it is read back from the
    // fake and then used in the expected calls.
    const auto found = static_cast<std::int64_t>(desktop.HandlesToClose().back());
    EXPECT_EQ(desktop.Calls(), (std::vector<Call>{{"CreateToolhelp32Snapshot", {15, 0}},
                                                  {"Process32First", {found, 296}},
                                                  {"CloseHandle", {found}}}));
    desktop.ClearCalls();

    EXPECT_EQ(FindProcessIdByExeName("nothing.exe"), -1);
    const auto missed = static_cast<std::int64_t>(desktop.HandlesToClose().back());
    // With two processes, a miss takes one Process32First and two Process32Next calls:
    // explorer.exe, Swd5.exe, then the call that reports the end. A hit on the first entry, as
    // above, needs no Process32Next.
    EXPECT_EQ(desktop.Calls(), (std::vector<Call>{{"CreateToolhelp32Snapshot", {15, 0}},
                                                  {"Process32First", {missed, 296}},
                                                  {"Process32Next", {missed, 296}},
                                                  {"Process32Next", {missed, 296}},
                                                  {"CloseHandle", {missed}}}));
}

TEST_F(WindowFinderTest, FailedSnapshotGivesMinusOneAndClosesNothing) {
    desktop.AddWindow({.handle = 0x20, .title = "Swd5", .processId = kGame});
    // Both null and the invalid handle value count as failure, and neither may be walked or
    // closed.
    for (const process::KernelHandle failure : {process::KernelHandle{0}, fake::kInvalidHandle}) {
        desktop.failSnapshotWith = failure;
        desktop.ClearCalls();
        EXPECT_EQ(FindProcessIdByExeName("Swd5.exe"), -1);
        // The window's title and process would both fit, but without a snapshot the exe name
        // cannot be resolved, so the filter rejects it instead of being skipped.
        EXPECT_EQ(FindTargetWindow("Swd5.exe", "", "Swd5"), -1);
        EXPECT_TRUE(desktop.CallsTo("Process32First").empty());
        EXPECT_TRUE(desktop.CallsTo("CloseHandle").empty());
    }
}

TEST_F(WindowFinderTest, GetWindowProcessIdGivesMinusOneForNone) {
    desktop.AddWindow({.handle = 0x10, .processId = kGame});
    desktop.AddWindow({.handle = 0x20, .processId = 0});
    EXPECT_EQ(GetWindowProcessId(0x10), static_cast<process::ProcessId>(kGame));
    EXPECT_EQ(GetWindowProcessId(0x20), -1);
    // -1 is what a failed window search returns, so that result can be passed straight in and
    // gives -1 again.
    EXPECT_EQ(GetWindowProcessId(-1), -1);
    // The call is still made for -1. The 0 is the id as cleared beforehand, so a call that sets
    // nothing reads as no process.
    EXPECT_EQ(desktop.CallsTo("GetWindowThreadProcessId").back(),
              (Call{"GetWindowThreadProcessId", {-1, 0}}));
}

} // namespace
