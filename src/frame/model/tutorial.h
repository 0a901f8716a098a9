#pragma once

#include "frame/model/save_data.h"

namespace tutorial {

// The values of s_IsGameTutorial, each named for what the player is asked to do next.
// clang-format off
enum Step {
    OpenEditor, PlaceMercenary, OpenTraps, LeaveEditor, TakeFirstGift,
    OpenSkills, ReadSkills, CloseHero, TakeSecondGift,
    OpenEquipment, PickWeapon, WearWeapon, PickWeaponAgain, OpenEnhance, Enhance, CloseEnhance, CloseEquipment,
    TakeThirdGift, OpenTreasures, UpgradeTreasure, CloseTreasures, TakeLastGift, Finish, Done
};
// clang-format on

inline int step() {
    return SaveModel::s_IsGameTutorial;
}

// Moves on if the player is at that step, and tells whether they were.
inline bool pass(Step done) {
    if (step() != done) return false;
    ++SaveModel::s_IsGameTutorial;
    return true;
}

}  // namespace tutorial
