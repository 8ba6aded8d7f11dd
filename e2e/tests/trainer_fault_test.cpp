// The real trainer.exe under Wine when the game misbehaves: it ends between
// ticks or in the middle of a member load, comes back under another process
// id, shows its window with nothing at the game's addresses, holds other code
// at the patch sites, hides behind a crowd of windows, or runs twice.
#include "e2e/support/fault_hook.h"
#include "e2e/support/harness.h"
#include "e2e/support/hooked_trainer.h"
#include "e2e/support/stand_in_process.h"
#include "e2e/support/trainer_controls.h"
#include "e2e/support/trainer_messages.h"
#include "testing/game_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game_layout;

constexpr const char* kLoadWithoutGameTitle = "游戏未运行!请运行游戏!!";
constexpr const char* kCrowdExe = "window_crowd.exe";
constexpr int kCrowdSize = 200;

using e2e::kGameFoundTitle;
using e2e::kGameMissingTitle;
using e2e::StandIn;
using e2e::StartStandIn;

// The encounter switch's three modes.
constexpr platform::ControlId kModes[] = {trainer::kNoEncountersRadio, trainer::kEncountersRadio,
                                          trainer::kNormalEncountersRadio};

// --- What one member load shows, in the order of its reads.

// Member 4 of the list, "莫  耶": record slot 1, with the stamina row.
constexpr int kMemberItem = 4;
constexpr int kMemberSlot = 1;

// Every field as a load shows it when every read fails.
std::vector<e2e::ShownText> FailedFields() {
    std::vector<e2e::ShownText> fields = e2e::LoadedFields(StandInMember(kMemberSlot), false);
    for (e2e::ShownText& field : fields) {
        field.text = field.text.find('/') == std::string::npos ? "-1" : "-1/-1";
    }
    return fields;
}

void ExpectFields(const e2e::TrainerByMessages& trainerExe,
                  const std::vector<e2e::ShownText>& fields) {
    for (const e2e::ShownText& field : fields) {
        EXPECT_EQ(trainerExe.Text(field.control), field.text) << e2e::ReadableName(field.control);
    }
}

// Holds the trainer's window thread when it next sets the text of one control,
// through the hook DLL; lets it go when released or destroyed.
class HoldAtControl {
  public:
    HoldAtControl(const e2e::TrainerByMessages& trainerExe, platform::ControlId control)
        : reached_(trainerExe.Process().id(), e2e::CommandId(control), e2e::fault_hook::kReached),
          release_(trainerExe.Process().id(), e2e::CommandId(control), e2e::fault_hook::kRelease),
          hook_(WH_CALLWNDPROC, e2e::fault_hook::kAtSetTextProc, trainerExe.ThreadId()) {}
    HoldAtControl(const HoldAtControl&) = delete;
    HoldAtControl& operator=(const HoldAtControl&) = delete;
    ~HoldAtControl() { Release(); }

    bool WaitUntilHeld() const { return reached_.Wait(); }
    void Release() const { release_.Set(); }

  private:
    e2e::HookEvent reached_;
    e2e::HookEvent release_;
    e2e::FaultHook hook_;
};

// The title that picking a member leaves, read before the real timer's next
// tick replaces it. When the title is the tick's, a tick came between (or the
// pick set none): the pick is made again, right after that tick, so most of a
// period is left before the next one.
std::string TitleAfterPick(const e2e::TrainerByMessages& trainerExe, int item,
                           std::string_view tickTitle) {
    std::string title;
    for (int attempt = 0; attempt < 2 && (attempt == 0 || title == tickTitle); ++attempt) {
        trainerExe.Pick(trainer::kCharacterList, item);
        title = trainerExe.Title();
    }
    return title;
}

// --- The game ends while the trainer runs.

TEST(GameEnds, BetweenTicksTheNextTickSaysSoAndALoadOnlyChangesTheTitle) {
    struct Case {
        const char* how;
        void (*end)(StandIn& game);
    };
    const Case cases[] = {
        {"its window is closed",
         [](StandIn& game) {
             e2e::RequestClose(game.window);
             game.process.WaitForExit();
         }},
        {"its process is ended", [](StandIn& game) { game.process.Terminate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StandIn game = StartStandIn();
        const e2e::TrainerByMessages trainerExe;
        trainerExe.Tick();
        ASSERT_EQ(trainerExe.Title(), kGameFoundTitle);
        ASSERT_EQ(trainerExe.Text(trainer::kMoneyLabel), std::to_string(kInitialMoney));

        c.end(game);
        ASSERT_FALSE(game.process.IsRunning());
        trainerExe.Tick();
        EXPECT_EQ(trainerExe.Title(), kGameMissingTitle);
        EXPECT_FALSE(trainerExe.IsShown(trainer::kMoneyLabel));
        EXPECT_FALSE(trainerExe.IsShown(trainer::kTurnExpLabel));

        EXPECT_EQ(TitleAfterPick(trainerExe, kMemberItem, kGameMissingTitle),
                  kLoadWithoutGameTitle);
        EXPECT_EQ(trainerExe.Text(trainer::kLevelBox), "")
            << "a load without the game changed a field";
        trainerExe.Tick();
        EXPECT_EQ(trainerExe.Title(), kGameMissingTitle);
        EXPECT_TRUE(trainerExe.Process().IsRunning());
    }
}

// The trainer is held as it shows one field of a load; the game is ended then,
// so every read after that field fails. Held before the first read, the whole
// load runs after the game has gone, as when the game ends between the tick
// that found it and the pick.
TEST(GameEnds, InTheMiddleOfALoadTheFieldsAfterItShowMinusOne) {
    struct Case {
        platform::ControlId heldAt;
        std::size_t fieldsRead; // fields of the load whose reads came before the hold
    };
    const Case cases[] = {
        {trainer::kStaminaOrSpiritCaption, 0}, // the row caption, set before any read
        {trainer::kLevelBox, 1},               // right after the first read
        {trainer::kStaminaOrSpiritLabel, 3},   // after a pair
        {trainer::kCriticalRateBox, 9},
    };
    const std::vector<e2e::ShownText> real = e2e::LoadedFields(StandInMember(kMemberSlot), false);
    const std::vector<e2e::ShownText> failed = FailedFields();
    for (const Case& c : cases) {
        SCOPED_TRACE("held at " + e2e::ReadableName(c.heldAt));
        StandIn game = StartStandIn();
        const e2e::TrainerByMessages trainerExe;
        trainerExe.Tick();
        ASSERT_EQ(trainerExe.Title(), kGameFoundTitle);

        {
            const HoldAtControl hold(trainerExe, c.heldAt);
            trainerExe.StartPick(trainer::kCharacterList, kMemberItem);
            ASSERT_TRUE(hold.WaitUntilHeld())
                << "the load never reached " << e2e::ReadableName(c.heldAt);
            game.process.Terminate();
            ASSERT_FALSE(game.process.IsRunning());
            hold.Release();
            trainerExe.Settle();
        }

        std::vector<e2e::ShownText> expected(real.begin(), real.begin() + c.fieldsRead);
        expected.insert(expected.end(), failed.begin() + c.fieldsRead, failed.end());
        ExpectFields(trainerExe, expected);
        trainerExe.Tick();
        EXPECT_EQ(trainerExe.Title(), kGameMissingTitle);
        EXPECT_TRUE(trainerExe.Process().IsRunning());
    }
}

TEST(GameEnds, StartedAgainItIsFoundUnderItsNewIdAndGetsTheChosenMode) {
    const e2e::TrainerByMessages trainerExe;
    trainerExe.Select(trainer::kNoEncountersRadio); // "不碰"
    StandIn first = StartStandIn();
    trainerExe.Tick();
    ASSERT_EQ(Peek(first, kFirstPatchSite, 3), CodeBytes(kPatched));
    e2e::RequestClose(first.window);
    ASSERT_TRUE(first.process.WaitForExit());
    trainerExe.Tick();
    ASSERT_EQ(trainerExe.Title(), kGameMissingTitle);

    const StandIn second = StartStandIn();
    ASSERT_NE(second.process.id(), first.process.id());
    constexpr std::int32_t kSecondMoney = 777;
    constexpr std::int32_t kSecondLevel = 55;
    Poke(second, kMoney, LittleEndian(kSecondMoney));
    Poke(second, RecordBase(kMemberSlot) + field::kLevel, LittleEndian(kSecondLevel));
    trainerExe.Tick();
    EXPECT_EQ(trainerExe.Title(), kGameFoundTitle);
    EXPECT_TRUE(trainerExe.IsShown(trainer::kMoneyLabel));
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), std::to_string(kSecondMoney));
    EXPECT_EQ(Peek(second, kFirstPatchSite, 3), CodeBytes(kPatched));
    EXPECT_EQ(Peek(second, kSecondPatchSite, 3), CodeBytes(kPatched));
    trainerExe.Pick(trainer::kCharacterList, kMemberItem);
    EXPECT_EQ(trainerExe.Text(trainer::kLevelBox), std::to_string(kSecondLevel));
}

// --- Something that only looks like the game.

TEST(NotTheGame, AWindowWithNothingAtTheGameAddressesReadsMinusOneInEveryMode) {
    const StandIn game = StartStandIn({"--unmapped"});
    const e2e::TrainerByMessages trainerExe;
    // None chosen yet, then each.
    const std::optional<platform::ControlId> modes[] = {std::nullopt, trainer::kNoEncountersRadio,
                                                        trainer::kEncountersRadio,
                                                        trainer::kNormalEncountersRadio};
    for (const std::optional<platform::ControlId>& mode : modes) {
        SCOPED_TRACE("mode " + (mode ? e2e::ReadableName(*mode) : std::string("none")));
        if (mode) {
            trainerExe.Select(*mode);
        }
        trainerExe.Tick();
        EXPECT_EQ(trainerExe.Title(), kGameFoundTitle);
        EXPECT_TRUE(trainerExe.IsShown(trainer::kMoneyLabel));
        EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), "-1");
        EXPECT_EQ(trainerExe.Text(trainer::kTurnExpLabel), "-1");
    }
    trainerExe.Pick(trainer::kCharacterList, kMemberItem);
    ExpectFields(trainerExe, FailedFields());
    trainerExe.Tick();
    EXPECT_EQ(trainerExe.Text(trainer::kSpecialSkillLabel), "无")
        << "a failed flag read shows no special skill";
    // No write went anywhere: the game's addresses still hold nothing.
    for (const Address address : {kFirstPatchSite, kSecondPatchSite, kEncounterCounter, kMoney}) {
        EXPECT_FALSE(e2e::ReadMemory(game.process.handle(), address, 1))
            << "something at " << std::hex << address;
    }
    EXPECT_TRUE(game.process.IsRunning());
    EXPECT_TRUE(trainerExe.Process().IsRunning());
}

TEST(NotTheGame, OtherCodeAtEitherPatchSiteKeepsBothSitesUntouchedInEveryMode) {
    constexpr PatchBytes kOtherCode{0x8B, 0x45, 0x08}; // mov eax, [ebp+8]
    struct Case {
        const char* what;
        PatchBytes first;
        PatchBytes second;
    };
    const Case cases[] = {
        {"other code at the first site", kOtherCode, kSecondUnpatched},
        {"other code at the second site", kFirstUnpatched, kOtherCode},
        {"the first site patched, other code at the second", kPatched, kOtherCode},
        {"other code at both", kOtherCode, kOtherCode},
    };
    const StandIn game = StartStandIn();
    const e2e::TrainerByMessages trainerExe;
    for (const Case& c : cases) {
        for (const platform::ControlId mode : kModes) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + e2e::ReadableName(mode));
            Poke(game, kFirstPatchSite, c.first);
            Poke(game, kSecondPatchSite, c.second);
            trainerExe.Select(mode);
            trainerExe.Tick();
            EXPECT_EQ(trainerExe.Title(), kGameFoundTitle);
            EXPECT_EQ(Peek(game, kFirstPatchSite, 3), CodeBytes(c.first));
            EXPECT_EQ(Peek(game, kSecondPatchSite, 3), CodeBytes(c.second));
        }
    }
    // The same ticks do patch the game's own code, so the checks above can fail.
    Poke(game, kFirstPatchSite, kFirstUnpatched);
    Poke(game, kSecondPatchSite, kSecondUnpatched);
    trainerExe.Select(trainer::kNoEncountersRadio);
    trainerExe.Tick();
    EXPECT_EQ(Peek(game, kFirstPatchSite, 3), CodeBytes(kPatched));
    EXPECT_EQ(Peek(game, kSecondPatchSite, 3), CodeBytes(kPatched));
}

// --- Finding the game among other windows.

struct ListedWindow {
    HWND window;
    DWORD processId;
    std::string title;
};

BOOL CALLBACK ListVisibleWindow(HWND window, LPARAM list) {
    if (IsWindowVisible(window)) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        reinterpret_cast<std::vector<ListedWindow>*>(list)->push_back(
            {window, processId, e2e::WindowTitle(window)});
    }
    return TRUE;
}

// The visible top-level windows in the order EnumWindows reports them.
std::vector<ListedWindow> VisibleWindowsInEnumerationOrder() {
    std::vector<ListedWindow> windows;
    EnumWindows(ListVisibleWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

TEST(FindingTheGame, BehindTwoHundredWindowsWithLongAndDoubleByteTitles) {
    const StandIn game = StartStandIn();
    constexpr std::int32_t kGameMoney = 4242;
    Poke(game, kMoney, LittleEndian(kGameMoney));
    const e2e::ChildProcess crowd(e2e::PathBesideTest(kCrowdExe),
                                  {"--count", std::to_string(kCrowdSize)});
    const auto crowdWindows = [&] {
        int count = 0;
        for (const ListedWindow& listed : VisibleWindowsInEnumerationOrder()) {
            count += listed.processId == crowd.id() ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(e2e::WaitUntil([&] { return crowdWindows() == kCrowdSize; }))
        << crowdWindows() << " crowd windows";

    // What the test stands on: the whole crowd comes before the game, and its
    // titles hold "Swd5" where the finder must not see it.
    const std::vector<ListedWindow> listed = VisibleWindowsInEnumerationOrder();
    int crowdBeforeGame = 0;
    int longTitlesWithSwd5 = 0;
    bool gameListed = false;
    for (const ListedWindow& window : listed) {
        if (window.window == game.window) {
            gameListed = true;
            break;
        }
        if (window.processId == crowd.id()) {
            ++crowdBeforeGame;
            const std::size_t at = window.title.find("Swd5");
            longTitlesWithSwd5 += window.title.size() > 254 && at != std::string::npos ? 1 : 0;
        }
    }
    ASSERT_TRUE(gameListed);
    ASSERT_EQ(crowdBeforeGame, kCrowdSize);
    ASSERT_GT(longTitlesWithSwd5, kCrowdSize / 2);

    const e2e::TrainerByMessages trainerExe;
    trainerExe.Tick();
    EXPECT_EQ(trainerExe.Title(), kGameFoundTitle);
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), std::to_string(kGameMoney));
}

// EnumWindows lists top-level windows in Z order, the one on top first, so the
// game that was shown or raised last is the one found.
TEST(FindingTheGame, OfTwoGameWindowsTheFirstThatEnumWindowsReportsWins) {
    const StandIn older = StartStandIn({"--title", "Swd5 older"});
    const StandIn newer = StartStandIn({"--title", "Swd5 newer"});
    Poke(older, kMoney, LittleEndian(std::int32_t{1111}));
    Poke(newer, kMoney, LittleEndian(std::int32_t{2222}));
    const auto moneyOf = [&](HWND window) {
        return window == older.window ? "1111" : window == newer.window ? "2222" : "?";
    };
    const auto firstGameWindow = [] {
        for (const ListedWindow& window : VisibleWindowsInEnumerationOrder()) {
            if (window.title.find("Swd5") != std::string::npos) {
                return window.window;
            }
        }
        return HWND{};
    };
    const e2e::TrainerByMessages trainerExe;

    const HWND firstBefore = firstGameWindow();
    ASSERT_EQ(firstBefore, newer.window) << "the window shown last is on top";
    trainerExe.Tick();
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), moneyOf(firstBefore));

    const HWND other = firstBefore == older.window ? newer.window : older.window;
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const HWND firstAfter = firstGameWindow();
    ASSERT_EQ(firstAfter, other) << "raising the other window did not put it first";
    trainerExe.Tick();
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), moneyOf(firstAfter));
}

// --- A fatal error: from the moment its box is to show, no handler runs.

constexpr const char* kHeapExhaustedText = "运行时出错!\r\n\r\n";
constexpr const char* kLoadFailedText = "运行时出错!\r\n\r\n错误信息：载入启动窗口失败";
constexpr const char* kTitleBeforeTheBox = "before the box";
// Long enough for two ticks of the status timer.
constexpr DWORD kBoxWatchMs = 2600;

// The message boxes of a process: each is a top-level window, even one shown
// while another is up.
int BoxesOf(DWORD processId) {
    return static_cast<int>(e2e::ProcessWindows(processId, e2e::kMessageBoxClass).size());
}

// What a handler running behind the box would change.
struct BehindTheBox {
    std::string title;
    Bytes firstSite;
    Bytes secondSite;
    int boxes;
    bool operator==(const BehindTheBox&) const = default;
};

BehindTheBox LookBehindTheBox(DWORD trainerId, HWND frame, const StandIn& game) {
    return {e2e::WindowTitle(frame), Peek(game, kFirstPatchSite, 3),
            Peek(game, kSecondPatchSite, 3), BoxesOf(trainerId)};
}

// Looks again and again while the box stays up: what first differs from
// `before` (one box, and what was there when it came), or what was seen last.
BehindTheBox WatchBehindTheBox(DWORD trainerId, HWND frame, const StandIn& game,
                               const BehindTheBox& before) {
    const ULONGLONG end = GetTickCount64() + kBoxWatchMs;
    for (;;) {
        const BehindTheBox seen = LookBehindTheBox(trainerId, frame, game);
        if (seen != before || GetTickCount64() >= end) {
            return seen;
        }
        Sleep(50);
    }
}

void ExpectNothingRanBehindTheBox(const BehindTheBox& seen, const BehindTheBox& before) {
    EXPECT_EQ(e2e::Readable(seen.title), e2e::Readable(before.title)) << "a tick set the title";
    EXPECT_EQ(seen.firstSite, before.firstSite) << "a tick wrote the first patch site";
    EXPECT_EQ(seen.secondSite, before.secondSite) << "a tick wrote the second patch site";
    EXPECT_EQ(seen.boxes, 1) << "boxes of the trainer";
}

// Ticks held back, and the heap run out as the level box is set, the first field that
// a member load shows.
struct HeapRunningOutTrainer {
    e2e::HookedTrainer hooked{{WH_GETMESSAGE, e2e::fault_hook::kHoldTicksProc},
                              {WH_CALLWNDPROC, e2e::fault_hook::kAtSetTextProc}};
    e2e::HookEvent ticksRelease{hooked.ProcessId(), e2e::StatusTimerId(),
                                e2e::fault_hook::kTicksRelease};
    e2e::HookEvent exhausted{hooked.ProcessId(),
                             static_cast<UINT_PTR>(e2e::CommandId(trainer::kLevelBox)),
                             e2e::fault_hook::kExhausted};
    e2e::HookEvent giveBack{hooked.ProcessId(),
                            static_cast<UINT_PTR>(e2e::CommandId(trainer::kLevelBox)),
                            e2e::fault_hook::kGiveBack};
    e2e::TrainerByMessages trainerExe{e2e::ShownTrainer(hooked.Run())};
};

// The heap runs out in the middle of a member load, with "不碰" chosen beside
// the game; the ticks held back until then come due behind the box. Had the
// memory come back, a tick behind the box would get through to the end.
TEST(FatalError, TheHeapRunOutInAHandlerShowsOneBoxAndNoHandlerRunsBehindIt) {
    struct Case {
        const char* what;
        bool memoryComesBack;
        bool windowClosedBehindTheBox; // rather than OK pressed
    };
    const Case cases[] = {
        {"the heap stays exhausted", false, false},
        {"the memory comes back", true, false},
        {"the memory comes back, the window is closed behind the box", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StandIn game = StartStandIn();
        // A hit point pair too long for a string's own buffer: showing it
        // takes a heap block.
        Poke(game, RecordBase(kMemberSlot) + field::kHitPoints,
             LittleEndian(std::int32_t{1234567}));
        Poke(game, RecordBase(kMemberSlot) + field::kMaxHitPoints,
             LittleEndian(std::int32_t{7654321}));
        HeapRunningOutTrainer hooked;
        const e2e::TrainerByMessages& trainerExe = hooked.trainerExe;
        trainerExe.Select(trainer::kNoEncountersRadio); // "不碰"
        trainerExe.Tick();
        ASSERT_EQ(trainerExe.Title(), kGameFoundTitle);
        ASSERT_EQ(Peek(game, kSecondPatchSite, 3), CodeBytes(kPatched));
        // A "不碰" tick would patch the first site; the destroyed handler would
        // put the game's code back at the second.
        Poke(game, kFirstPatchSite, kFirstUnpatched);
        SetWindowTextA(trainerExe.Window(), kTitleBeforeTheBox);
        const DWORD trainerId = trainerExe.Process().id();
        const BehindTheBox before{kTitleBeforeTheBox, CodeBytes(kFirstUnpatched),
                                  CodeBytes(kPatched), 1};

        trainerExe.StartPick(trainer::kCharacterList, kMemberItem);
        ASSERT_TRUE(hooked.exhausted.Wait()) << "the heap did not run out at the level box";
        const HWND box = e2e::WaitForProcessWindow(trainerId, e2e::kMessageBoxClass);
        EXPECT_TRUE(e2e::ShowsText(box, kHeapExhaustedText));
        if (c.memoryComesBack) {
            hooked.giveBack.Set();
        }
        hooked.ticksRelease.Set();
        ExpectNothingRanBehindTheBox(
            WatchBehindTheBox(trainerId, trainerExe.Window(), game, before), before);

        if (c.windowClosedBehindTheBox) {
            e2e::RequestClose(trainerExe.Window());
        } else {
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        // The exit routine only runs in EndProgram, which the destroyed
        // handler calls with 0: -1 says neither ran (the routine frees memory,
        // nothing to see from outside).
        EXPECT_EQ(trainerExe.Process().WaitForExit(), static_cast<DWORD>(-1));
        EXPECT_EQ(Peek(game, kSecondPatchSite, 3), CodeBytes(kPatched))
            << "the destroyed handler ran";
    }
}

// Rows are made from the last to the first, and the timer starts counting as
// its row comes; a control of a row before the timer's cannot be made.
TEST(FatalError, AControlThatFailsAfterTheTimerStartedShowsOneBoxAndNoTickRuns) {
    // The first row made after the timer's, and the last one made.
    for (const platform::ControlId control :
         {trainer::kHitPointsLabel, trainer::Control("标签29")}) {
        SCOPED_TRACE(e2e::ReadableName(control));
        ASSERT_LT(e2e::CommandId(control), e2e::CommandId(trainer::Control("时钟1")));
        const StandIn game = StartStandIn();
        e2e::HookedTrainer hooked{{WH_CBT, e2e::fault_hook::kFailCreateProc}};
        const e2e::HookEvent failCreate(hooked.ProcessId(), e2e::CommandId(control),
                                        e2e::fault_hook::kFailCreate);
        const e2e::ChildProcess trainerExe = hooked.Run();
        const HWND box = e2e::WaitForProcessWindow(trainerExe.id(), e2e::kMessageBoxClass);
        EXPECT_TRUE(e2e::ShowsText(box, kLoadFailedText));
        const HWND frame = e2e::FindProcessWindow(trainerExe.id(), e2e::kTrainerWindowClass);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(IsWindowVisible(frame));
        const BehindTheBox before{"", Peek(game, kFirstPatchSite, 3),
                                  Peek(game, kSecondPatchSite, 3), 1};
        ExpectNothingRanBehindTheBox(WatchBehindTheBox(trainerExe.id(), frame, game, before),
                                     before);

        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(trainerExe.WaitForExit(), static_cast<DWORD>(-1));
    }
}

} // namespace
