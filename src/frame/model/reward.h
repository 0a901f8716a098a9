#pragma once

// Tables store a reward code as the kind plus 1.
// clang-format off
enum class REWARD_NAME {
    GOLD, DIAMOND, IRON, HERO_COIN, RUNE_PIECE, CHAR_COIN, LUCKY_COIN, RUNE_RANDOM, RUNE_R1, RUNE_R2, RUNE_R3,
    RUNE_R4, RUNE_R5, RUNE_R6, RUNE_R7, POTION, SCROLL, SPECIAL_POINT, VIPMEDAL, RUNE_R8, RUNE_R9, RUNE_R10, RUNE_R11,
    RUNE_R12, RUNE_R13, RICECAKE, STONE, NumOf
};
// clang-format on
