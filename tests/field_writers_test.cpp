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

// The constructor starts the game, stores 1 in both team values and runs one timer tick. The tick
// has to come after StartGame: until a tick has seen the game, the trainer has no process to write
// to.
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
        // 0x5C bytes end just after the four bytes of next-level experience at 0x58. The poke
        // precedes the choice so that the load reads these bytes, and the FF filler shows which
        // bytes a later write left alone.
        desktop.Poke(kGamePid, ItemRecord(item), Bytes(0x5C, 0xFF));
        ChooseItem(trainer::kCharacterList, item);
        desktop.ClearCalls();
    }
};

// One button's expected write: offset counts from the start of the member's record and width is in
// bytes. Controls are looked up by name, so a button wired to the wrong row shows up as a wrong
// address or value.
struct FieldCase {
    std::string_view field;
    std::string_view button;
    std::string_view editBox;
    std::uint32_t offset;
    std::size_t width;
};

// The record fields that a button writes from the edit box on its row, and
// the width written; the second row, whose field depends on the member, aside.
const FieldCase kMemberFields[] = {
    {"Level", "按钮1", "编辑框1", field::kLevel, 4},
    {"HitPoints", "按钮2", "编辑框2", field::kHitPoints, 2},
    {"Attack", "按钮8", "编辑框3", field::kAttack, 2},
    {"Defense", "按钮7", "编辑框8", field::kDefense, 2},
    {"Speed", "按钮6", "编辑框7", field::kSpeed, 2},
    {"HitRate", "按钮5", "编辑框6", field::kHitRate, 2},
    {"Evasion", "按钮16", "编辑框5", field::kEvasion, 2},
    {"CriticalRate", "按钮15", "编辑框10", field::kCriticalRate, 2},
    {"InitialMorale", "按钮13", "编辑框9", field::kInitialMorale, 2},
    {"TeamMorale", "按钮12", "编辑框13", field::kTeamMorale, 2},
    {"NextLevelExp", "按钮10", "编辑框14", field::kNextLevelExp, 2},
};

using EachMemberWriterTest = EachMember<WriterTest>;

INSTANTIATE_TEST_SUITE_P(AllMembers, EachMemberWriterTest, ::testing::ValuesIn(kListedMembers),
                         MemberTestName);

TEST_P(EachMemberWriterTest, EachButtonWritesItsRowsFieldOfTheLoadedMember) {
    const ListedMember& member = GetParam();
    // 按钮4 serves two fields: for a member with spirit its write must land in that field, for the
    // others in stamina.
    const FieldCase secondRow = member.HasSpirit()
                                    ? FieldCase{"Spirit", "按钮4", "编辑框4", field::kSpirit, 2}
                                    : FieldCase{"Stamina", "按钮4", "编辑框4", field::kStamina, 2};
    std::vector<FieldCase> fields(std::begin(kMemberFields), std::end(kMemberFields));
    fields.push_back(secondRow);
    LoadMember(member.item);
    for (const FieldCase& f : fields) {
        SCOPED_TRACE(f.field);
        // -2 differs from the FF filler in its low byte: it is FE FF in two bytes and FE FF FF FF
        // in four. With -1, an absent write would look like a correct one.
        Type(ByName(f.editBox), "-2");
        desktop.ClearCalls();
        Click(ByName(f.button));
        const auto writes = Writes();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].args[1], ItemRecord(member.item) + f.offset);
        EXPECT_EQ(writes[0].args[2], static_cast<std::int64_t>(f.width));
        EXPECT_EQ(Peek(ItemRecord(member.item) + f.offset, f.width), LittleEndian(-2, f.width));
    }
}

// Each item of the three lists writes its fixed bytes into the loaded member's
// field: personality item N the byte N - 1, yin-yang item N the value N - 11 in
// two bytes, special skill "有" 01 and "无" 00. A one-byte write leaves the byte
// after it.
TEST_P(EachMemberWriterTest, EachListItemWritesItsBytesIntoTheLoadedMember) {
    struct Case {
        std::string_view list;
        std::int32_t item;
        std::uint32_t offset;
        Bytes written;
    };
    std::vector<Case> cases;
    // Item 0 is the list's placeholder and makes the trainer forget the loaded member, so the loop
    // starts at 1.
    for (std::int32_t item = 1; item <= 10; ++item) {
        cases.push_back(
            {"组合框2", item, field::kPersonality, {static_cast<std::uint8_t>(item - 1), 0xEE}});
    }
    for (std::int32_t item = 1; item <= 21; ++item) {
        // Item 1 gives -10, stored as F6 FF; item 11 gives 0; item 21 gives 10, stored as 0A 00.
        cases.push_back({"组合框3", item, field::kYinYang, LittleEndian(item - 11, 2)});
    }
    cases.push_back({"组合框4", 1, field::kSpecialSkillFlag, {0x01, 0xEE}});
    cases.push_back({"组合框4", 2, field::kSpecialSkillFlag, {0x00, 0xEE}});

    const ListedMember& member = GetParam();
    LoadMember(member.item);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " item " + std::to_string(c.item));
        // Both bytes go back to EE because the previous case may have written the same field.
        // Personality item 3 must then leave 02 EE.
        desktop.Poke(kGamePid, ItemRecord(member.item) + c.offset, {0xEE, 0xEE});
        desktop.ClearCalls();
        ChooseItem(ByName(c.list), c.item);
        ASSERT_EQ(Writes().size(), 1u);
        EXPECT_EQ(Peek(ItemRecord(member.item) + c.offset, 2), c.written);
        EXPECT_EQ(trainer::state.SelectedCharacter, member.item);
    }
}

// Leading blanks are skipped, then sign and digits count up to the first other character; without
// digits the value is 0. Too large a value keeps its low bytes: 65536 gives 00 00 in two bytes but
// 00 00 01 00 in four, and 4294967396, which is 2^32 + 100, gives 100.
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
    // One load serves the whole table, so each case overwrites the result of the one before. The
    // -1 case therefore proves a write despite the FF filler, as the fields hold 7 by then.
    LoadMember(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(trainer::kAttackBox, c.typed);
        Click(trainer::kAttackButton);
        EXPECT_EQ(Peek(ItemRecord(1) + field::kAttack, 2), c.twoBytes);
        Type(trainer::kLevelBox, c.typed);
        Click(trainer::kLevelButton);
        EXPECT_EQ(Peek(ItemRecord(1) + field::kLevel, 4), c.fourBytes);
        Type(trainer::kMoneyBox, c.typed);
        Click(trainer::kMoneyButton);
        EXPECT_EQ(Peek(kMoney, 4), c.fourBytes);
    }
}

// Hit points and next-level experience are 4-byte fields written 2 bytes wide.
TEST_F(WriterTest, TheTwoByteWritesOfFourByteFieldsKeepTheHighHalf) {
    for (const auto& [button, editBox, offset] :
         {std::tuple{trainer::kHitPointsButton, trainer::kHitPointsBox, 0x04u},
          std::tuple{trainer::kNextLevelExpButton, trainer::kNextLevelExpBox, 0x58u}}) {
        LoadMember(1);
        // This must follow LoadMember, which refills the record with FF. 70000 is 0x11170, so its
        // high half is 1; writing 100 over the low half leaves 0x10064, which is 65636.
        PokeInt(ItemRecord(1) + offset, 70000); // 70 11 01 00
        Type(editBox, "100");
        Click(button);
        EXPECT_EQ(Peek(ItemRecord(1) + offset, 4), (Bytes{0x64, 0x00, 0x01, 0x00}))
            << State(button).row->name;
    }
}

struct UnloadCase {
    std::string_view name;
    void (*forget)(); // how the loaded member came to be forgotten; nullptr: none was loaded
};

// Each parameter is one way to have no loaded member. Item 0 has that effect in all four lists,
// including the three that set a field instead of picking the member.
class UnloadedMemberTest : public WriterTest, public ::testing::WithParamInterface<UnloadCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadedMemberTest,
    ::testing::Values(
        UnloadCase{"NeverLoaded", nullptr},
        UnloadCase{"CharacterListPlaceholder", [] { ChooseItem(trainer::kCharacterList, 0); }},
        UnloadCase{"PersonalityPlaceholder", [] { ChooseItem(trainer::kPersonalityList, 0); }},
        UnloadCase{"YinYangPlaceholder", [] { ChooseItem(trainer::kYinYangList, 0); }},
        UnloadCase{"SkillPlaceholder", [] { ChooseItem(trainer::kSpecialSkillList, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnloadedMemberTest, MemberButtonsAndListsWriteNothing) {
    if (GetParam().forget != nullptr) {
        LoadMember(3);
        GetParam().forget();
    }
    EXPECT_EQ(trainer::state.SelectedCharacter, 0);
    desktop.ClearCalls();
    for (const FieldCase& f : kMemberFields) {
        Type(ByName(f.editBox), "5");
        Click(ByName(f.button));
    }
    Click(trainer::kStaminaOrSpiritButton);
    ChooseItem(trainer::kPersonalityList, 3);
    ChooseItem(trainer::kYinYangList, 3);
    ChooseItem(trainer::kSpecialSkillList, 1);
    EXPECT_TRUE(Writes().empty());
    // This is the counter-check for the empty result above: the game can still be written to, so
    // it was the missing member that stopped the other writes.
    Type(trainer::kTurnExpBox, "9");
    Click(trainer::kTurnExpButton);
    Click(trainer::kMoneyButton);
    EXPECT_EQ(Writes().size(), 2u) << "team values need no member";
}

// The two team values, each written four bytes wide from the edit box on its
// row; an empty box writes 0.
TEST_F(WriterTest, TeamValuesWriteFourBytes) {
    struct Case {
        std::string_view value;
        std::string_view button;
        std::string_view editBox;
        process::Address address;
    };
    const Case cases[] = {{"TurnExp", "按钮3", "编辑框11", kTurnExp},
                          {"Money", "按钮9", "编辑框15", kMoney}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The fixture stored 1 here, so the value goes from 1 to -1 and then to 0. Both steps
        // change all four bytes, which shows the full width of the write.
        Type(ByName(c.editBox), "-1");
        desktop.ClearCalls();
        Click(ByName(c.button));
        ASSERT_EQ(Writes().size(), 1u);
        EXPECT_EQ(Writes()[0].args[1], c.address);
        EXPECT_EQ(Peek(c.address, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
        Type(ByName(c.editBox), "");
        Click(ByName(c.button));
        EXPECT_EQ(Peek(c.address, 4), (Bytes{0, 0, 0, 0}));
    }
}

TEST_F(WriterTest, WritesGoToTheMemberLoadedLastNotTheOneTheListShows) {
    LoadMember(4);
    desktop.WindowOf(kGameWindow).visible = false;
    // The trainer notices a hidden or returning window at a tick, so a Tick follows each change of
    // visible.
    Tick();
    ChooseItem(trainer::kCharacterList, 7); // refused: the game is away
    desktop.WindowOf(kGameWindow).visible = true;
    Tick();
    desktop.ClearCalls();
    Type(trainer::kAttackBox, "55");
    Click(trainer::kAttackButton);
    ASSERT_EQ(Writes().size(), 1u);
    // The list was moved to item 7, but the refused choice left member 4 loaded, and that record
    // takes the write.
    EXPECT_EQ(Writes()[0].args[1], ItemRecord(4) + field::kAttack);
}

TEST_F(WriterTest, ListSelectionsOutsideTheListDoNothing) {
    LoadMember(5);
    for (const auto& [list, outside] :
         {std::pair{trainer::kPersonalityList, 11}, std::pair{trainer::kYinYangList, 22},
          std::pair{trainer::kSpecialSkillList, 3}}) {
        // The selection is set directly and the handler run by hand, because neither value is an
        // item of the list. Personality has items 0 to 10, so 11 is the first one outside. Unlike
        // item 0, these values must also keep the member loaded.
        for (const std::int32_t selection : {-1, outside}) {
            State(list).currentSelection = selection;
            State(list).row->handler();
            EXPECT_TRUE(Writes().empty()) << State(list).row->name << " " << selection;
            EXPECT_EQ(trainer::state.SelectedCharacter, 5);
        }
    }
}

TEST_F(WriterTest, AListChoiceWithTheGameAwayMakesOneFailedAttempt) {
    LoadMember(1);
    desktop.WindowOf(kGameWindow).visible = false;
    Tick();
    desktop.ClearCalls();
    ChooseItem(trainer::kSpecialSkillList, 1);
    ASSERT_EQ(desktop.CallsTo("OpenProcess").size(), 1u);
    // The third argument is the process id. After a tick without the game it is -1, passed on as
    // an unsigned number.
    EXPECT_EQ(desktop.CallsTo("OpenProcess")[0].args[2], static_cast<std::uint32_t>(-1));
    EXPECT_EQ(Peek(ItemRecord(1) + field::kSpecialSkillFlag, 1), (Bytes{0xFF}));
}

} // namespace
} // namespace trainer_test
