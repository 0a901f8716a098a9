#pragma once

// Only the first twelve are mercenaries; the value indexes every per-mercenary list. NumOf also stands for "none".
// clang-format off
enum class CHAR_NAME {
    Adel, Adolph, Aurora, Basil, Dalf, Dino, Elly, Eloon, Elsha, Floria, Gily, Irin, Leon, Muel, Sharon, Shyper,
    Sting, Turner, Vine, NumOf
};
// clang-format on

inline constexpr int kMercenaryCount = 12;

// A unit model shows the skin named after the member.
enum class SKINTYPE { p1, p6, e4, NumOf };
