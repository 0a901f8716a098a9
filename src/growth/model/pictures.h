#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/enum_names.h"

// A member's name as the art spells it: CHAR_NAME::Adel is "adel".
template <Enum E>
std::string picture_word(E member) {
    std::string word(name_of(member));
    std::ranges::transform(word, word.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return word;
}
