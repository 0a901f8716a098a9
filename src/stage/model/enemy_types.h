#pragma once

// In the order of the rows of MonsterTypeInfo.
enum class ENEMY_TYPE { Mini, Normal, Fly, Big, Boss, NumOf };
enum class ENEMY_STATE { Move, Attack, Stern, Die };
enum class ENEMY_SIZE { S, M, L, XL };

// Road A enters the grid in row 0, and so on.
enum class ENEMY_ROOT { RootA, RootB, RootC, RootD, NumOf };

// The bosses' abilities, then those of the labyrinth.
// clang-format off
enum class ENEMY_SKILL {
    None, Berserker, Rush, Jelly, Hunter, Tank, Summon, Warlock, NumOfBoss, Debuffer_1, Debuffer_2, Supporter,
    Attacker_1, Attacker_2, Tanker_1, Tanker_2, Jammer, Attacker_3, Attacker_4
};
// clang-format on
