// The "修改" buttons and the three lists: what they write, where and how wide.
#include "tests/trainer_fixture.h"
#include "trainer/memory_map.h"

#include <gmock/gmock.h>

namespace trainer_test {
namespace {

using platform::memory::ChooseItem;
using platform::memory::Click;
using platform::memory::Tick;
using platform::memory::Type;

constexpr process::Address RecordBase(std::int32_t item) {
    return 0x6E9500 + static_cast<process::Address>(trainer::CharacterSlotMap[item]) * 0x138;
}
constexpr process::Address kMoney = 0x6E8CEC;
constexpr process::Address kTurnExp = 0x6F0578;

class WriterTest : public TrainerTest {
  protected:
    WriterTest() {
        StartGame();
        PokeInt(kMoney, 1);
        PokeInt(kTurnExp, 1);
        Tick();
    }
    // Loads a member whose record holds FF in every byte the window touches.
    void LoadMember(std::int32_t item) {
        desktop.Poke(kGamePid, RecordBase(item), Bytes(0x5C, 0xFF));
        ChooseItem(Control("组合框1"), item);
        desktop.ClearCalls();
    }
};

struct FieldCase {
    std::string_view button;
    std::string_view editBox;
    std::uint32_t offset;
    std::size_t width;
};

// Each button's row: its edit box, its field and the width written.
const FieldCase kMemberFields[] = {
    {"按钮1", "编辑框1", 0x00, 4},   {"按钮2", "编辑框2", 0x04, 2},
    {"按钮8", "编辑框3", 0x18, 2},   {"按钮5", "编辑框6", 0x1E, 2},
    {"按钮7", "编辑框8", 0x1A, 2},   {"按钮16", "编辑框5", 0x20, 2},
    {"按钮6", "编辑框7", 0x1C, 2},   {"按钮15", "编辑框10", 0x22, 2},
    {"按钮13", "编辑框9", 0x28, 2},  {"按钮12", "编辑框13", 0x2A, 2},
    {"按钮10", "编辑框14", 0x58, 2},
};

TEST_F(WriterTest, EachButtonWritesItsRowsFieldOfTheLoadedMember) {
    for (const std::int32_t item : {1, 9}) {
        LoadMember(item);
        for (const FieldCase& f : kMemberFields) {
            SCOPED_TRACE(std::string(f.button) + " item " + std::to_string(item));
            Type(ByName(f.editBox), "-2");
            desktop.ClearCalls();
            Click(ByName(f.button));
            const auto writes = Writes();
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].args[1], RecordBase(item) + f.offset);
            EXPECT_EQ(writes[0].args[2], static_cast<std::int64_t>(f.width));
            EXPECT_EQ(Peek(RecordBase(item) + f.offset, f.width), LittleEndian(-2, f.width));
        }
    }
}

TEST_F(WriterTest, TheSecondRowWritesSpiritOrStaminaByMember) {
    struct Case {
        std::int32_t item;
        std::uint32_t offset;
    };
    const Case cases[] = {{2, 0x0C}, {1, 0x10}, {13, 0x0C}, {15, 0x10}};
    for (const Case& c : cases) {
        LoadMember(c.item);
        Type(Control("编辑框4"), "77");
        Click(Control("按钮4"));
        const auto writes = Writes();
        ASSERT_EQ(writes.size(), 1u) << c.item;
        EXPECT_EQ(writes[0].args[1], RecordBase(c.item) + c.offset) << c.item;
        EXPECT_EQ(writes[0].args[2], 2);
    }
}

TEST_F(WriterTest, TypedTextConvertsByTheNumberRule) {
    struct Case {
        std::string_view typed;
        Bytes twoBytes;
        Bytes fourBytes;
    };
    const Case cases[] = {
        {"12abc", {12, 0}, {12, 0, 0, 0}},
        {"abc", {0, 0}, {0, 0, 0, 0}},
        {"", {0, 0}, {0, 0, 0, 0}},
        {" +7", {7, 0}, {7, 0, 0, 0}},
        {"-1", {0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"\xA3\xB1\xA3\xB2", {12, 0}, {12, 0, 0, 0}}, // full-width 1 and 2
        {"32768", {0x00, 0x80}, {0x00, 0x80, 0, 0}},
        {"40000", {0x40, 0x9C}, {0x40, 0x9C, 0, 0}},
        {"65536", {0, 0}, {0, 0, 1, 0}},
        {"4294967396", {100, 0}, {100, 0, 0, 0}},
    };
    LoadMember(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(Control("编辑框3"), c.typed);
        Click(Control("按钮8"));
        EXPECT_EQ(Peek(RecordBase(1) + 0x18, 2), c.twoBytes);
        Type(Control("编辑框1"), c.typed);
        Click(Control("按钮1"));
        EXPECT_EQ(Peek(RecordBase(1) + 0x00, 4), c.fourBytes);
        Type(Control("编辑框15"), c.typed);
        Click(Control("按钮9"));
        EXPECT_EQ(Peek(kMoney, 4), c.fourBytes);
    }
}

// Hit points and next-level experience are 4-byte fields written 2 bytes wide.
TEST_F(WriterTest, TheTwoByteWritesOfFourByteFieldsKeepTheHighHalf) {
    for (const auto& [button, editBox, offset] :
         {std::tuple{"按钮2", "编辑框2", 0x04u}, std::tuple{"按钮10", "编辑框14", 0x58u}}) {
        LoadMember(1);
        PokeInt(RecordBase(1) + offset, 70000); // 70 11 01 00
        Type(ByName(editBox), "100");
        Click(ByName(button));
        EXPECT_EQ(Peek(RecordBase(1) + offset, 4), (Bytes{0x64, 0x00, 0x01, 0x00})) << button;
    }
}

TEST_F(WriterTest, MemberButtonsWriteNothingWithoutALoadedMember) {
    struct Case {
        std::string_view name;
        void (*forget)(); // how the member came to be unloaded
    };
    const Case cases[] = {
        {"NeverLoaded", [] {}},
        {"CharacterListPlaceholder", [] { ChooseItem(Control("组合框1"), 0); }},
        {"PersonalityPlaceholder", [] { ChooseItem(Control("组合框2"), 0); }},
        {"YinYangPlaceholder", [] { ChooseItem(Control("组合框3"), 0); }},
        {"SkillPlaceholder", [] { ChooseItem(Control("组合框4"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != "NeverLoaded") {
            LoadMember(3);
        }
        c.forget();
        EXPECT_EQ(trainer::state.SelectedCharacter, 0);
        desktop.ClearCalls();
        for (const FieldCase& f : kMemberFields) {
            Type(ByName(f.editBox), "5");
            Click(ByName(f.button));
        }
        Click(Control("按钮4"));
        ChooseItem(Control("组合框2"), 3);
        ChooseItem(Control("组合框3"), 3);
        ChooseItem(Control("组合框4"), 1);
        EXPECT_TRUE(Writes().empty());
        Type(Control("编辑框11"), "9");
        Click(Control("按钮3"));
        Click(Control("按钮9"));
        EXPECT_EQ(Writes().size(), 2u) << "team values need no member";
    }
}

TEST_F(WriterTest, TeamValuesWriteFourBytes) {
    Type(Control("编辑框11"), "-1");
    Click(Control("按钮3"));
    Click(Control("按钮9")); // an empty box writes 0
    EXPECT_EQ(Peek(kTurnExp, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Peek(kMoney, 4), (Bytes{0, 0, 0, 0}));
}

TEST_F(WriterTest, WritesGoToTheMemberLoadedLastNotTheOneTheListShows) {
    LoadMember(4);
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    ChooseItem(Control("组合框1"), 7); // refused: the game is away
    desktop.WindowOf(kGameWindow).visible = true;
    Tick();
    desktop.ClearCalls();
    Type(Control("编辑框3"), "55");
    Click(Control("按钮8"));
    ASSERT_EQ(Writes().size(), 1u);
    EXPECT_EQ(Writes()[0].args[1], RecordBase(4) + 0x18);
}

// The three lists write fixed bytes for the loaded member; the placeholder
// forgets the member; -1 and indexes past the list do nothing.
TEST_F(WriterTest, ListsWriteTheirItemsBytes) {
    struct Case {
        std::string_view list;
        std::int32_t item;
        std::uint32_t offset;
        Bytes written;
    };
    const Case cases[] = {
        {"组合框2", 10, 0x24, {0x09}},       {"组合框2", 1, 0x24, {0x00}},
        {"组合框3", 1, 0x26, {0xF6, 0xFF}},  {"组合框3", 10, 0x26, {0xFF, 0xFF}},
        {"组合框3", 11, 0x26, {0x00, 0x00}}, {"组合框3", 12, 0x26, {0x01, 0x00}},
        {"组合框3", 21, 0x26, {0x0A, 0x00}}, {"组合框4", 1, 0x14, {0x01}},
        {"组合框4", 2, 0x14, {0x00}},
    };
    for (const std::int32_t member : {1, 9}) {
        LoadMember(member);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.list) + " item " + std::to_string(c.item));
            desktop.Poke(kGamePid, RecordBase(member) + c.offset, {0xEE, 0xEE});
            desktop.ClearCalls();
            ChooseItem(ByName(c.list), c.item);
            ASSERT_EQ(Writes().size(), 1u);
            Bytes expected = c.written;
            if (expected.size() == 1) {
                expected.push_back(0xEE); // the byte after a one-byte field stays
            }
            EXPECT_EQ(Peek(RecordBase(member) + c.offset, 2), expected);
            EXPECT_EQ(trainer::state.SelectedCharacter, member);
        }
    }
}

TEST_F(WriterTest, ListSelectionsOutsideTheListDoNothing) {
    LoadMember(5);
    for (const auto& [list, outside] :
         {std::pair{"组合框2", 11}, std::pair{"组合框3", 22}, std::pair{"组合框4", 3}}) {
        for (const std::int32_t selection : {-1, outside}) {
            State(ByName(list)).currentSelection = selection;
            trainer::MainWindow.controls[ByName(list).index].handler();
            EXPECT_TRUE(Writes().empty()) << list << " " << selection;
            EXPECT_EQ(trainer::state.SelectedCharacter, 5);
        }
    }
}

TEST_F(WriterTest, AListChoiceWithTheGameAwayMakesOneFailedAttempt) {
    LoadMember(1);
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    desktop.ClearCalls();
    ChooseItem(Control("组合框4"), 1);
    ASSERT_EQ(desktop.CallsTo("OpenProcess").size(), 1u);
    EXPECT_EQ(desktop.CallsTo("OpenProcess")[0].args[2], static_cast<std::uint32_t>(-1));
    EXPECT_EQ(Peek(RecordBase(1) + 0x14, 1), (Bytes{0xFF}));
}

} // namespace
} // namespace trainer_test
