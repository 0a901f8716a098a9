/*
 * Drives the formation editor and checks what it saves, what it displays and which drops it
 * refuses. Editor::open() writes a formation and enters the editor scene, drop() carries a new
 * piece over cells as a pointer would, and stored() parses the saved text back for comparison. The
 * remaining tests work through scripted taps on the editor's and the skill trial's own controls.
 * Saved values that the scene starts from, such as locks, are therefore set before open().
 */
#include <gmock/gmock.h>

#include "stage/entity.h"
#include "stage/hero_logic.h"
#include "units/editor.h"
#include "units/mercenary.h"
#include "units/model/unit_tables.h"
#include "units/scenes/unit_templates.h"
#include "units/skill_trial.h"
#include "units/units_test.h"

namespace {

using enum PieceType;
using testing::UnorderedElementsAreArray;

class Editor : public UnitsTest {
protected:
    void open(const Formation& formation) { enter(Scene_Name::Scene_Editor, formation); }

    // Carries a new piece's anchor over the cells, and lets go on the last.
    void drop(PieceType type, int kind, const std::vector<Cell>& way) {
        Scr_Entity& piece = Scr_Editor::S->spawn_piece(type, kind);
        for (const Cell cell : way) {
            // A frame passes at every cell, so the editor sees the whole way and not just its end.
            // That matters where a piece falls back to a cell it passed earlier. Cells off the
            // grid are allowed.
            piece.object().position = {cell.x(), cell.y(), 0};
            frames();
        }
        piece.EditorDropCheck();
        frames();
    }

    // Reads the saved text of the first chapter, the one enter() fills, so a piece that is only
    // displayed but not saved does not count.
    static Formation stored() { return parse_formation(SaveModel::s_EditorGridInfo_VALUE[0]); }
};

TEST_F(Editor, DropsFollowTheRules) {
    struct Case {
        const char* what;
        Formation before;
        PieceType type;
        int kind;
        std::vector<Cell> way;
        // Empty when the drop is refused. Otherwise it may differ from the last cell of the way.
        std::optional<Cell> lands;
    };
    // Blocks column 3 in rows 0 to 2, so 3_3 is the only gap left for the roads.
    const Formation wall{{CharType, 0, {0, 3}}, {CharType, 1, {1, 3}}, {CharType, 2, {2, 3}}};
    // Leaves one point of the budget of eight: kind 1 just fits, kind 3 does not.
    const Formation seven_spent{{CharType, 0, {0, 0}}, {CharType, 2, {0, 1}}, {CharType, 9, {0, 2}}};
    const Formation swamp{{Trap_1_Type, 0, {1, 0}}};
    const Formation plaza{{Trap_2_Type, 1, {1, 0}}};
    // Fifteen of the budget of twenty: a windmill and a death trap.
    const Formation fifteen_spent{{Trap_1_Type, index_of(TRAP1_NAME::WIND), {2, 0}},
                                  {Trap_1_Type, index_of(TRAP1_NAME::DEATH), {1, 4}}};
    // The same way over 1_2 and 1_1 ends differently by type: the swamp also covers 1_1, so a
    // mercenary falls back to 1_2 while terrain is refused. Leaving the grid gives up the
    // remembered cell too, as the drop at 4_3 shows.
    const std::vector<Case> cases{
        {"closes the last road", wall, CharType, 6, {{3, 3}}, {}},
        {"fills the budget exactly", seven_spent, CharType, 1, {{3, 3}}, Cell{3, 3}},
        {"is over the budget", seven_spent, CharType, 3, {{3, 3}}, {}},
        {"is off the grid", {}, CharType, 0, {{3, 3}, {4, 3}}, {}},
        {"keeps the last free cell", swamp, CharType, 0, {{1, 2}, {1, 1}}, Cell{1, 2}},
        {"stands on terrain", plaza, CharType, 0, {{1, 0}}, Cell{1, 0}},
        {"trap hangs over the edge", {}, Trap_1_Type, 0, {{0, 0}}, {}},
        {"trap on terrain", plaza, Trap_1_Type, 0, {{2, 2}, {2, 1}}, {}},
        {"trap under a mercenary", wall, Trap_1_Type, 0, {{3, 2}}, {}},
        {"terrain under a mercenary", wall, Trap_2_Type, 1, {{1, 3}}, Cell{1, 3}},
        {"terrain slid onto a trap", swamp, Trap_2_Type, 1, {{1, 2}, {1, 1}}, {}},
        {"trap fills the trap budget",
         fifteen_spent,
         Trap_1_Type,
         index_of(TRAP1_NAME::SUNCLOCK),
         {{3, 6}},
         Cell{3, 6}},
        {"trap is over the trap budget", fifteen_spent, Trap_1_Type, index_of(TRAP1_NAME::FROZEN), {{3, 6}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.before);
        // Copied before the drop, so that a refused piece can be shown to leave the saved roads
        // alone.
        const auto roads = SaveModel::s_EditorRoot_VALUE[0];
        const int refusals = heard("Falt");
        drop(c.type, c.kind, c.way);

        Formation expected = c.before;
        if (c.lands) expected.push_back({c.type, c.kind, *c.lands});
        EXPECT_THAT(stored(), UnorderedElementsAreArray(expected));
        // The sound count runs on through the cases, so only the difference belongs to this drop.
        EXPECT_EQ(heard("Falt") - refusals, c.lands ? 0 : 1);
        if (!c.lands) {
            EXPECT_EQ(SaveModel::s_EditorRoot_VALUE[0], roads);
        }
        int spent = 0, trap_spent = 0;
        // Only mercenaries count against the budget of 8; terrain shares the budget of 20 with the
        // traps.
        for (const PlacedPiece& piece : expected)
            (piece.type == CharType ? spent : trap_spent) += piece_cost(piece.type, piece.kind);
        EXPECT_EQ(Scr_Editor::S->m_ScrollViewChar.cost->text(), fmt::format("{} / 8", spent));
        EXPECT_EQ(Scr_Editor::S->m_ScrollViewTrap.cost->text(), fmt::format("{} / 20", trap_spent));
    }
}

TEST_F(Editor, ADraggedCardCountsAgainstTheBudget) {
    // These three cost 8 together, so the budget is full before the card is touched.
    open({{CharType, 9, {0, 0}}, {CharType, 10, {0, 1}}, {CharType, 2, {0, 2}}});
    const Text& budget = *Scr_Editor::S->m_ScrollViewChar.cost;
    game().press({260, 620});
    game().move({600, 500});
    EXPECT_EQ(budget.text(), "8 / 8");  // still low enough to be scrolling

    // Far enough up to lift the card out of the list. Its price of 2 is counted while it is still
    // carried, giving 10 of 8, and taken back when the release is refused.
    game().move({700, 300});
    frames(2);
    EXPECT_EQ(budget.text(), "10 / 8");
    EXPECT_NE(budget.color, colors::kWhite);
    game().release();
    EXPECT_EQ(budget.text(), "8 / 8");
}

TEST_F(Editor, ResetLeavesTheTerrain) {
    // Shares cell 1_0 with a mercenary, so the reset has to remove one and keep the other. Its
    // cost is the 1 that remains of 20.
    const PlacedPiece terrain{Trap_2_Type, 2, {1, 0}};
    open({{CharType, 0, {1, 0}}, terrain, {Trap_1_Type, 3, {3, 4}}});
    play("tap reset\nsee \"0 / 8\"\nsee \"1 / 20\"");
    EXPECT_EQ(stored(), Formation{terrain});
}

TEST_F(Editor, KnowsTheMercenariesWithoutTheMainScene) {
    // Empties the list that an earlier scene may have filled, so the editor has to load it by
    // itself.
    Scr_Logic::CharacterInfoList.clear();
    open({});
    EXPECT_EQ(Scr_Char::stats_of(CHAR_NAME::Adolph).m_Char_RAN,
              row_of(Scr_Logic::CharacterInfoList, CHAR_NAME::Adolph).real(SoldierCol::Range));
}

TEST_F(Editor, TheExactPriceUnlocks) {
    // Undoes the unlocking done in SetUp(), before the scene is built.
    SaveModel::s_CharUnLock.fill(0);
    open({});
    // Exactly the price, so a strict comparison in the shop would refuse the purchase. The card is
    // number 3 counted from zero, its saved lock number 4 counted from one.
    SaveModel::s_Ruby_VALUE = row_of(Scr_Logic::CharacterInfoList, CHAR_NAME::Basil).int64(SoldierCol::UnlockPrice);
    play("tap mercenaries/3/LockImg\ntap unlock/buy\nexpect s_CharUnLock_4 == 1\nexpect s_Ruby_VALUE == 0");
}

using Trial = UnitsTest;

TEST_F(Trial, TheSecondSkillsAreSavedWithTheLastStep) {
    play("set s_Hero_Lv_VALUE 40\nset s_Gold_VALUE 9000000\nset m_RunePiece 90000\nset s_SkillTestVal 10");
    Scr_SkillTest::S->OpenScene(false);
    // Both values are checked after the restart, so they must have reached the stored save and not
    // just memory.
    play(R"(tap attempt
            tap attempt_popup/confirm
            until "시련 완료"
            restart
            include lib/start.play
            expect s_SkillTestVal == 11
            expect s_CharSkillUnLock_2 == 1)");
}

}  // namespace
