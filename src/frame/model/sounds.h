#pragma once

#include "engine/core/enum_names.h"

// Sound effects. ButtonSound answers every button, Falt a refusal and GetReward a payout.
// clang-format off
enum class EFM {
    AdelAtk, AdolphAkt, AuroraAtk, BasilAtk, DalfAtk, DinoAtk, EllyAtk, EloonAtk, ButtonSound, ScrollHit, Falt, Menu,
    Scroll, SpeedButton, Set, UnSet, Enhance, GradeUp, HeroAttack, HeroSkill1, HeroSkill2_1, HeroSkill2_2, HeroSkill8,
    HeroSkill2, ArrowFlyingFast, SpeedBuff, AdelSkill1, AdelSkill1_1, BasilSkill1, BasilSkill2, DalfSkill1_1,
    DalfSkill1_2, DalfSkill1_3, DalfSkill2, RockDown, MagicAttack, DinoSkill2, EllySkill1, EllySkill2, ElshaAtk,
    ElshaSkill1, FloriaAtk, FloriaSkill1, FloriaSkill2, GilyAtk, IrinAtk, IrinSkill2, IrinSkill1, GilySkill1,
    AdelSkill2, AdolphSkill2, AuroraSkill2, ElshaSkill2, GilySkill2, MonMeleeAtk, MonRangeAtk, AuroraSkill1,
    GetReward, Trap_Thorn, DinoSkill1, MonRevive, MonBottle, MonBlood, MonINV, MonSummon, MonJump, MonDefence,
    MonAttackBuff, MonDebuff, MonHeal, MonJamm, MonSkillAttack, HardShipStart, HardShipGet, HardShipReset, GoodSound,
    HeroDie, ReadySound, LevelUp, Equipped, UnEquipped, Lock, UnLock, FineSound, HeroSkill4, HeroSkill4_1, HeroSkill7,
    HeroSkill1_1, Trap_Absorb, Trap_Death, Trap_Ice, Trap_Sun, Trap_Wind, RunesUpGradeFail, ItemDropSound, HeroSkill9,
    HeroSkill10, HeroSkill11, HeroSkill12, TrapSpring, NumOf
};
// clang-format on

// Music. The first eight tracks belong to the stage types of the same value.
// clang-format off
enum class BGM {
    Chapter01, Chapter02, Chapter03, Chapter04, Chapter05, Boss, Material, Labyrinth, Title, Editor, NumOf
};
// clang-format on
