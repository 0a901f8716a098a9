#pragma once

#include "frame/model/save_data.h"
#include "frame/move_scene.h"
#include "support/game_test.h"
#include "units/model/roads.h"

// A player who is past the tutorial, and may use every mercenary and trap.
class UnitsTest : public GameTest {
protected:
    void SetUp() override {
        play("include lib/graduate.play");
        SaveModel::s_CharUnLock.fill(1);
        SaveModel::s_TrapUnLock.fill(1);
    }

    // Gives the chapters this formation, and goes to a scene that reads it.
    void enter(Scene_Name scene, const Formation& formation) {
        std::vector<Cell> blocked;
        for (const PlacedPiece& piece : formation) {
            if (piece.type == PieceType::CharType) blocked.push_back(piece.anchor);
        }
        SaveModel::s_EditorGridInfo_VALUE[0] = formation_text(formation);
        for (int row = 0; row < kGridRows; ++row)
            SaveModel::s_EditorRoot_VALUE[0][row] = road_text(find_road(row, blocked));
        change_scene(scene);
        frames(2);
        ASSERT_TRUE(within(10, [&] { return scenes::active().name() == name_of(scene); }));
        frames(2);
    }

    // Runs frames until the condition holds.
    bool within(float seconds, const std::function<bool()>& condition) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition()) return true;
            frames();
        }
        return false;
    }
};
