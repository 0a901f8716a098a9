#pragma once

#include "engine/core/enum_names.h"

// A scene is loaded by its member's name. The loading scene has no member.
// clang-format off
enum class Scene_Name {
    Scene_Title, Scene_Main, Scene_Editor, Scene_Treasure, Scene_Hero, Scene_Char, Scene_Trap, Scene_Boss,
    Scene_Material, Scene_Option, Scene_Mission, Scene_Spoils, Scene_LoginEvent8, Scene_Labyrinth, Scene_Rune,
    Scene_CharEquip, Scene_HeroEquip, Scene_Achievements, Scene_GrowthFund, Scene_SecretShop, Scene_Destiny,
    Scene_BlueMarvel, Scene_Roulette, Scene_Dictionary, Scene_Shop, Scene_SkillTest, Scene_ExceptionCheck,
    Scene_ChuSeok, Scene_ChuSeokShop, Scene_Donate, NumOf
};
// clang-format on
