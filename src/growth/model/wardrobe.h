#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "frame/model/table.h"
#include "units/model/char_name.h"

inline constexpr int kSkinCount = count_of<SKINTYPE>;

std::string hero_portrait(int skin);
std::string mercenary_portrait(CHAR_NAME name, int skin);
std::string worn_portrait(CHAR_NAME name);

// One unit's skins: a view of their fields in the save model. Skin 0 is always owned, and has no price or bonus.
class Wardrobe {
public:
    static Wardrobe of_hero(const Table& hero_skin_info);
    static Wardrobe of_mercenary(const Table& soldier_skin_info, CHAR_NAME name);

    int& worn;

    std::string model() const;
    std::string_view worn_name() const { return name_of(static_cast<SKINTYPE>(worn)); }
    const char* title(int skin) const;
    bool owns(int skin) const;
    std::int64_t price(int skin) const;
    std::int64_t weapon_attack(int skin) const;
    // Pays for the skin and puts it on; or does nothing.
    [[nodiscard]] bool buy(int skin);

private:
    Wardrobe(std::optional<CHAR_NAME> mercenary, const CustomDic& offer, int& worn_skin, int& bought_first,
             int& bought_second)
        : worn(worn_skin), mercenary_(mercenary), offer_(offer), bought_{&bought_first, &bought_second} {}

    std::optional<CHAR_NAME> mercenary_;  // none for the hero
    const CustomDic& offer_;
    std::array<int*, kSkinCount - 1> bought_;
};
