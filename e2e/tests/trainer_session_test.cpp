// A user's session with the real trainer.exe under Wine, against the stand-in
// game: the game found and lost, members loaded and shown, values typed and
// written, the three lists, the encounter switch, and closing the window.
// Everything goes in through real mouse and keyboard input; what the game
// holds is checked in the stand-in's memory.
#include "e2e/support/harness.h"
#include "e2e/support/stand_in_process.h"
#include "e2e/support/trainer_controls.h"
#include "e2e/support/trainer_driver.h"
#include "testing/game_layout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace game_layout;

using e2e::kGameFoundTitle;
using e2e::kGameMissingTitle;

using Game = e2e::StandIn;

Game StartGame() {
    return e2e::StartStandIn();
}

Bytes Join(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A stand-in game and a trainer whose first tick has found it.
class TrainerSession : public testing::Test {
  protected:
    void SetUp() override {
        trainer_.HurryTick();
        ASSERT_EQ(trainer_.Title(), kGameFoundTitle);
    }

    Game game_ = StartGame();
    e2e::TrainerDriver trainer_;
};

// --- The game found, lost and found again ------------------------------------

TEST(TrainerSessionStart, TellsWhetherTheGameRunsAndShowsItsMoneyAndTurnExp) {
    e2e::TrainerDriver trainerExe;
    trainerExe.HurryTick();
    EXPECT_EQ(trainerExe.Title(), kGameMissingTitle);
    EXPECT_FALSE(trainerExe.IsShown(trainer::kMoneyLabel));
    EXPECT_FALSE(trainerExe.IsShown(trainer::kTurnExpLabel));

    const Game game = StartGame();
    trainerExe.HurryTick();
    EXPECT_EQ(trainerExe.Title(), kGameFoundTitle);
    EXPECT_TRUE(trainerExe.IsShown(trainer::kMoneyLabel));
    EXPECT_TRUE(trainerExe.IsShown(trainer::kTurnExpLabel));
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), std::to_string(kInitialMoney));
    EXPECT_EQ(trainerExe.Text(trainer::kTurnExpLabel), std::to_string(kInitialTurnExp));

    // Both follow the game, as signed numbers.
    Poke(game, kMoney, LittleEndian<std::int32_t>(-123456));
    Poke(game, kTurnExp, LittleEndian<std::int32_t>(-1));
    trainerExe.HurryTick();
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), "-123456");
    EXPECT_EQ(trainerExe.Text(trainer::kTurnExpLabel), "-1");
}

TEST(TrainerSessionRestart, FollowsTheGameClosedAndStartedAgain) {
    std::optional<Game> first = StartGame();
    e2e::TrainerDriver trainerExe;
    trainerExe.HurryTick();
    trainerExe.Pick(trainer::kCharacterList, 1); // 陆承轩, slot 0
    ASSERT_EQ(trainerExe.Text(trainer::kLevelBox), std::to_string(StandInMember(0).level));

    const DWORD firstId = first->process.id();
    e2e::RequestClose(first->window);
    EXPECT_EQ(first->process.WaitForExit(), 0u);
    first.reset();
    trainerExe.HurryTick();
    EXPECT_EQ(trainerExe.Title(), kGameMissingTitle);
    EXPECT_FALSE(trainerExe.IsShown(trainer::kMoneyLabel));
    EXPECT_FALSE(trainerExe.IsShown(trainer::kTurnExpLabel));

    // A pick while the game is missing loads nothing: the fields and the
    // member that the writes go to stay those of item 1.
    trainerExe.Pick(trainer::kCharacterList, 4); // 莫  耶, slot 1
    EXPECT_EQ(trainerExe.Text(trainer::kLevelBox), std::to_string(StandInMember(0).level));

    const Game second = StartGame();
    ASSERT_NE(second.process.id(), firstId);
    Poke(second, kMoney, LittleEndian<std::int32_t>(4242));
    Poke(second, kTurnExp, LittleEndian<std::int32_t>(77));
    trainerExe.HurryTick();
    EXPECT_EQ(trainerExe.Title(), kGameFoundTitle);
    EXPECT_TRUE(trainerExe.IsShown(trainer::kMoneyLabel));
    EXPECT_EQ(trainerExe.Text(trainer::kMoneyLabel), "4242");
    EXPECT_EQ(trainerExe.Text(trainer::kTurnExpLabel), "77");

    trainerExe.TypeInto(trainer::kAttackBox, L"321");
    trainerExe.Click(trainer::kAttackButton);
    EXPECT_EQ(Peek(second, RecordBase(0) + field::kAttack, 2), LittleEndian<std::int16_t>(321));
    EXPECT_EQ(Peek(second, RecordBase(1) + field::kAttack, 2),
              LittleEndian(StandInMember(1).attack));

    MemberValues changed = StandInMember(1);
    changed.level = 77;
    PokeRecord(second, 1, changed);
    trainerExe.Pick(trainer::kCharacterList, 4);
    EXPECT_EQ(trainerExe.Text(trainer::kLevelBox), "77")
        << "the member was not read from the new game";
}

// --- Loading a member ----------------------------------------------------------

TEST_F(TrainerSession, ShowsEveryValueOfTheMemberPicked) {
    struct Case {
        int item;
        int slot;
        bool spirit;
        MemberValues values; // put into the game before the pick
        const char* personalityWord;
        const char* specialSkill;
    };
    auto spiritMember = StandInMember(12);
    spiritMember.attack = -10;     // F6 FF
    spiritMember.defense = -32768; // 00 80
    spiritMember.yinYang = 10;
    spiritMember.personality = 9;
    spiritMember.specialSkillFlag = 2;
    auto bodyMember = StandInMember(0);
    bodyMember.level = -1; // FF FF FF FF
    bodyMember.hitPoints = -70000;
    bodyMember.maxStamina = -2;
    bodyMember.yinYang = -10;
    bodyMember.personality = 3;
    bodyMember.specialSkillFlag = 0;
    // The spirit member first, so that the row caption has to change back.
    const Case cases[] = {
        {9, 12, true, spiritMember, "善变", "有"}, // 卡洛洛
        {1, 0, false, bodyMember, "高傲", "无"},   // 陆承轩
    };

    // Loads never touch the two input boxes of the pair rows.
    trainer_.TypeInto(trainer::kHitPointsBox, L"55");
    trainer_.TypeInto(trainer::kStaminaOrSpiritBox, L"66");
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        PokeRecord(game_, c.slot, c.values);
        trainer_.Pick(trainer::kCharacterList, c.item); // a tick runs after it
        std::vector<e2e::ShownText> shown = e2e::LoadedFields(c.values, c.spirit);
        shown.insert(shown.begin(), {trainer::kStaminaOrSpiritCaption, c.spirit ? "灵力" : "体力"});
        shown.insert(shown.end(), {{trainer::kPersonalityLabel, c.personalityWord},
                                   {trainer::kSpecialSkillLabel, c.specialSkill},
                                   {trainer::kHitPointsBox, "55"},
                                   {trainer::kStaminaOrSpiritBox, "66"}});
        for (const auto& [control, text] : shown) {
            EXPECT_EQ(e2e::Readable(trainer_.Text(control)), e2e::Readable(text))
                << e2e::ReadableName(control);
        }
    }
}

// --- Typed values and the "修改" buttons ---------------------------------------

TEST_F(TrainerSession, WritesTheTypedValueWhenItsButtonIsPressed) {
    struct Case {
        platform::ControlId editBox;
        platform::ControlId button;
        const wchar_t* typed;
        Address address;
        Bytes before; // put there first; empty: as the stand-in has it
        Bytes after;  // from the address on, the bytes after the field included
    };
    const Address member = RecordBase(0); // item 1
    const Bytes defense = LittleEndian(StandInMember(0).defense);
    const Bytes evasion = LittleEndian(StandInMember(0).evasion);
    const Bytes maxStamina = LittleEndian(StandInMember(0).maxStamina);
    const Case cases[] = {
        // 2 bytes: the low 16 bits, the next field untouched.
        {trainer::kAttackBox,
         trainer::kAttackButton,
         L"32768",
         member + field::kAttack,
         {},
         Join({0x00, 0x80}, defense)},
        {trainer::kHitRateBox,
         trainer::kHitRateButton,
         L"\xFF11\xFF12",
         member + field::kHitRate,
         {},
         Join({0x0C, 0x00}, evasion)}, // full-width "１２"
        {trainer::kStaminaOrSpiritBox,
         trainer::kStaminaOrSpiritButton,
         L"12abc",
         member + field::kStamina,
         {},
         Join({0x0C, 0x00}, maxStamina)},
        // All four bytes of the level.
        {trainer::kLevelBox,
         trainer::kLevelButton,
         L"99",
         member + field::kLevel,
         {0x04, 0x03, 0x02, 0x01},
         {0x63, 0x00, 0x00, 0x00}},
        // Hit points and next-level experience: two bytes of four, the high half kept.
        {trainer::kHitPointsBox,
         trainer::kHitPointsButton,
         L"100",
         member + field::kHitPoints,
         {0x70, 0x11, 0x01, 0x00},
         {0x64, 0x00, 0x01, 0x00}},
        {trainer::kNextLevelExpBox,
         trainer::kNextLevelExpButton,
         L"-1",
         member + field::kNextLevelExp,
         {0x38, 0x4A, 0x05, 0x00},
         {0xFF, 0xFF, 0x05, 0x00}},
        // The party's values, four bytes each.
        {trainer::kMoneyBox,
         trainer::kMoneyButton,
         L"305419896",
         kMoney,
         {},
         {0x78, 0x56, 0x34, 0x12}},
        {trainer::kTurnExpBox,
         trainer::kTurnExpButton,
         L"-2",
         kTurnExp,
         {},
         {0xFE, 0xFF, 0xFF, 0xFF}},
    };

    trainer_.Pick(trainer::kCharacterList, 1); // 陆承轩, slot 0
    for (const Case& c : cases) {
        SCOPED_TRACE(e2e::ReadableName(c.editBox));
        if (!c.before.empty()) {
            Poke(game_, c.address, c.before);
        }
        trainer_.TypeInto(c.editBox, c.typed);
        trainer_.Click(c.button);
        EXPECT_EQ(Peek(game_, c.address, c.after.size()), c.after);
    }
}

// --- The three lists -------------------------------------------------------------

TEST_F(TrainerSession, ListsWriteTheirCodesAndTheirPlaceholderForgetsTheMember) {
    struct Case {
        platform::ControlId list;
        int item;
        const char* itemText;
        Address address;
        Bytes before;
        Bytes after; // the byte after a one-byte code included
    };
    const Address member = RecordBase(0); // item 1
    const Case cases[] = {
        {trainer::kPersonalityList,
         10,
         "善变",
         member + field::kPersonality,
         {0x03, 0x07},
         {0x09, 0x07}},
        {trainer::kYinYangList, 1, "-10", member + field::kYinYang, {0x05, 0x00}, {0xF6, 0xFF}},
        {trainer::kSpecialSkillList,
         1,
         "有",
         member + field::kSpecialSkillFlag,
         {0x00, 0x05},
         {0x01, 0x05}},
    };

    trainer_.Pick(trainer::kCharacterList, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(e2e::ReadableName(c.list));
        Poke(game_, c.address, c.before);
        trainer_.Pick(c.list, c.item);
        EXPECT_EQ(trainer_.Text(c.list), c.itemText);
        EXPECT_EQ(Peek(game_, c.address, c.after.size()), c.after);
    }

    // "选择" writes nothing itself, and from then on nothing is written for
    // the member, neither from a list nor from a button.
    const Bytes record = Peek(game_, member, kRecordSize);
    trainer_.Pick(trainer::kPersonalityList, 0);
    EXPECT_EQ(trainer_.Text(trainer::kPersonalityList), "选择");
    trainer_.Pick(trainer::kYinYangList, 21); // "10"
    trainer_.TypeInto(trainer::kAttackBox, L"777");
    trainer_.Click(trainer::kAttackButton);
    EXPECT_EQ(Peek(game_, member, kRecordSize), record);
}

// --- The lists as they open ------------------------------------------------------

// Busy loops on every core for as long as it lives: a loaded machine.
class BusyCores {
  public:
    BusyCores() {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        for (DWORD core = 0; core < system.dwNumberOfProcessors; ++core) {
            threads_.push_back(CreateThread(nullptr, 0, Spin, &stop_, 0, nullptr));
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    ~BusyCores() {
        stop_ = true;
        for (HANDLE thread : threads_) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }

  private:
    static DWORD WINAPI Spin(void* stop) {
        while (!static_cast<std::atomic<bool>*>(stop)->load(std::memory_order_relaxed)) {
        }
        return 0;
    }

    std::atomic<bool> stop_{false};
    std::vector<HANDLE> threads_;
};

// What a combo box makes of the controls' font by itself: one of the test's
// own, with the default GUI font at its character height as the cell height.
struct FontHeights {
    LRESULT listItem;
    LRESULT textField;
};

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};

FontHeights FreshComboHeights() {
    LOGFONTW face{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    face.lfHeight = face.lfHeight < 0 ? -face.lfHeight : face.lfHeight;
    const std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font(
        CreateFontIndirectW(&face));
    const std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter> combo(
        CreateWindowExW(0, L"ComboBox", L"", WS_POPUP | CBS_DROPDOWN | WS_VSCROLL, 0, 0, 60, 200,
                        nullptr, nullptr, nullptr, nullptr));
    SendMessageW(combo.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    return {SendMessageW(combo.get(), CB_GETITEMHEIGHT, 0, 0),
            SendMessageW(combo.get(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)};
}

struct OpenedList {
    LRESULT itemHeight;
    LONG reach; // from the top of the box to the bottom of the list
    bool operator==(const OpenedList&) const = default;
};

OpenedList Measure(HWND combo, HWND list) {
    RECT box{};
    RECT listRect{};
    GetWindowRect(combo, &box);
    GetWindowRect(list, &listRect);
    return {SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), listRect.bottom - box.top};
}

// Two reads some tens of milliseconds apart that agree.
OpenedList SettledMeasure(HWND combo, HWND list) {
    OpenedList last = Measure(combo, list);
    e2e::WaitUntil([&] {
        Sleep(50);
        const OpenedList now = Measure(combo, list);
        const bool settled = now == last;
        last = now;
        return settled;
    });
    return last;
}

// Wine trims an opened list to its items when they all fit: the personality list's eleven
// nearly fill the room below the box, the special-skill list's three leave most of it; the
// other two lists hold more items than there is room for.
TEST(TrainerSessionLists, OpenWithItemsOnePixelOverTheFontsLineAtLeast160PixelsFromTheBoxTop) {
    constexpr LONG kLeastReach = 160;
    struct Case {
        const char* machine;
        bool loaded;
    };
    const FontHeights standard = FreshComboHeights();
    for (const Case& c : {Case{"idle", false}, Case{"loaded", true}}) {
        SCOPED_TRACE(c.machine);
        std::optional<BusyCores> load;
        if (c.loaded) {
            load.emplace();
        }
        e2e::TrainerDriver trainerExe;
        for (const platform::ControlId comboBox :
             {trainer::kCharacterList, trainer::kPersonalityList, trainer::kYinYangList,
              trainer::kSpecialSkillList}) {
            SCOPED_TRACE(e2e::ReadableName(comboBox));
            HWND combo = trainerExe.Control(comboBox);
            ASSERT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0),
                      standard.textField)
                << "the test's font has another line than the list's";
            HWND list = trainerExe.OpenList(comboBox);
            const OpenedList opened = SettledMeasure(combo, list);
            trainerExe.CloseList(comboBox);
            EXPECT_EQ(opened.itemHeight, standard.listItem + 1);
            EXPECT_GE(opened.reach, kLeastReach);
        }
    }
}

// --- The encounter switch and closing the window ----------------------------------

TEST_F(TrainerSession, EncounterSwitchPatchesTheCodeOrKeepsTheCounterUp) {
    struct Case {
        platform::ControlId radioBox;
        std::int32_t counterBefore;
        bool patched;
        std::int32_t counterAfter;
    };
    const Case cases[] = {
        {trainer::kNoEncountersRadio, 2, true, 2},      // 不碰: the stores taken out
        {trainer::kNormalEncountersRadio, 2, false, 2}, // 正常: the game's own code back
        {trainer::kNoEncountersRadio, 2, true, 2},
        {trainer::kEncountersRadio, 2, false, 600}, // 碰: the counter set to 600, code unpatched
        {trainer::kEncountersRadio, 1536, false, 600},
        {trainer::kEncountersRadio, 1537, false, 1537}, // above 0x600: left alone
        {trainer::kEncountersRadio, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(e2e::ReadableName(c.radioBox) + " with the counter at " +
                     std::to_string(c.counterBefore));
        Poke(game_, kEncounterCounter, LittleEndian(c.counterBefore));
        trainer_.Select(c.radioBox);
        trainer_.HurryTick();
        EXPECT_EQ(Peek(game_, kFirstPatchSite, 3),
                  CodeBytes(c.patched ? kPatched : kFirstUnpatched));
        EXPECT_EQ(Peek(game_, kSecondPatchSite, 3),
                  CodeBytes(c.patched ? kPatched : kSecondUnpatched));
        EXPECT_EQ(Peek(game_, kEncounterCounter, 4), LittleEndian(c.counterAfter));
    }
}

TEST_F(TrainerSession, ClosingTheWindowPutsTheCodeBackAndEndsWithZero) {
    trainer_.Select(trainer::kNoEncountersRadio); // 不碰
    trainer_.HurryTick();
    ASSERT_EQ(Peek(game_, kFirstPatchSite, 3), CodeBytes(kPatched));
    ASSERT_EQ(Peek(game_, kSecondPatchSite, 3), CodeBytes(kPatched));

    trainer_.Close();
    EXPECT_EQ(trainer_.Process().WaitForExit(), 0u);
    EXPECT_EQ(Peek(game_, kFirstPatchSite, 3), CodeBytes(kFirstUnpatched));
    EXPECT_EQ(Peek(game_, kSecondPatchSite, 3), CodeBytes(kSecondUnpatched));
}

// A window titled "Swd5" whose code is not the game's: the switch and the
// close leave both sites as they are, and the counter too.
TEST(TrainerSessionForeignCode, LeavesSitesWithOtherBytesAloneInEveryMode) {
    struct Case {
        Bytes first;
        Bytes second;
    };
    const Case cases[] = {
        {{0xCC, 0xCC, 0xCC}, {0xCC, 0xCC, 0xCC}},
        {CodeBytes(kFirstUnpatched), {0x00, 0x00, 0x00}}, // one site is enough
        {{0xE8, 0x12, 0x34}, CodeBytes(kPatched)},
    };
    const platform::ControlId modes[] = {trainer::kNoEncountersRadio, trainer::kEncountersRadio,
                                         trainer::kNormalEncountersRadio}; // 不碰, 碰, 正常
    const Bytes counter = LittleEndian<std::int32_t>(2);

    const Game game = StartGame();
    Poke(game, kFirstPatchSite, cases[0].first); // in place before the trainer starts
    Poke(game, kSecondPatchSite, cases[0].second);
    Poke(game, kEncounterCounter, counter);
    e2e::TrainerDriver trainerExe;
    trainerExe.HurryTick();
    ASSERT_EQ(trainerExe.Title(), kGameFoundTitle);
    for (const Case& c : cases) {
        Poke(game, kFirstPatchSite, c.first);
        Poke(game, kSecondPatchSite, c.second);
        for (const platform::ControlId mode : modes) {
            SCOPED_TRACE(testing::PrintToString(c.first) + " " + testing::PrintToString(c.second) +
                         " " + e2e::ReadableName(mode));
            trainerExe.Select(mode);
            trainerExe.HurryTick();
            EXPECT_EQ(Peek(game, kFirstPatchSite, 3), c.first);
            EXPECT_EQ(Peek(game, kSecondPatchSite, 3), c.second);
            EXPECT_EQ(Peek(game, kEncounterCounter, 4), counter);
        }
    }

    trainerExe.Close();
    EXPECT_EQ(trainerExe.Process().WaitForExit(), 0u);
    EXPECT_EQ(Peek(game, kFirstPatchSite, 3), cases[2].first);
    EXPECT_EQ(Peek(game, kSecondPatchSite, 3), cases[2].second);
}

} // namespace
