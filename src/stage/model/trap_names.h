#pragma once

// Road traps, in the order of the rows of TrapInfo. NumOf also stands for "none".
enum class TRAP1_NAME { SLOW, DEATH, FROZEN, WIND, THORN, PULL, SUNCLOCK, KNOCK_BACK, NumOf };

// Terrain pieces: 3 x 3, 2 x 2 and 2 x 1 cells. NumOf also stands for "none".
enum class TRAP2_NAME { Trap21, Trap22, Trap23, NumOf };
