#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/model/table.h"
#include "units/model/char_name.h"

// A profile picture. Tab 0 holds the hero and the mercenaries, tab 1 the two skins of each, in the same order.
struct Profile {
    static constexpr std::array<int, 2> kTabSizes = {1 + kMercenaryCount, 2 * (1 + kMercenaryCount)};

    int tab = 0;
    int index = 0;

    // Codes come from the store and from other players; one that names no picture gives nothing.
    static std::optional<Profile> parse(std::string_view code);
    std::string code() const;
    std::string picture() const;
    bool is_open(const Table& soldiers) const;
};

std::optional<std::string> profile_picture(std::string_view code);
