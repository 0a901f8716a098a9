#pragma once

// Tables store an element as its value minus 1.
enum class GAME_PROP { NONE, ROCK, SCISSORS, PAPER };
