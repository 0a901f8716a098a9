/*
 * Gives the hero and the mercenaries one common view of their skins: titles, portraits, prices,
 * ownership and purchase. The two factories pick the table row and the save fields of a unit, and
 * from then on the methods work alike for both, apart from the model and titles. What is worn or
 * bought is written straight to the save model.
 */
#include "growth/model/wardrobe.h"

#include "engine/core/text.h"
#include "equipment/model/forge.h"
#include "frame/model/save_data.h"
#include "growth/model/pictures.h"

namespace {

// HeroSkinInfo and SoldierSkinInfo have these two cells for each skin that is for sale.
enum class SkinCol { Price, WeaponAttack, NumOf };

using Titles = std::array<const char*, kSkinCount>;
constexpr Titles kHeroTitles = {"숲의 순찰자", "젊은 국왕", "용기사"};
constexpr std::array<Titles, kMercenaryCount> kMercenaryTitles = {{
    {"겨울 외투", "얼음 여왕", "펭귄"},
    {"약탈자", "대장장이", "곰 가죽"},
    {"기사", "총사", "발키리"},
    {"수도승", "권투 선수", "호랑이"},
    {"마법사", "사막의 현자", "버섯 드루이드"},
    {"그림자", "해적", "공룡"},
    {"음유시인", "아이돌", "어릿광대"},
    {"보안관", "비행사", "우주인"},
    {"숲지기", "여우", "달빛"},
    {"마녀", "장미 드레스", "꼬마 악마"},
    {"학자", "잠꾸러기", "마술사"},
    {"수녀", "천사", "사신"},
}};

// Each skin for sale takes two neighbouring cells, starting with skin 1. The weapon attack of skin
// 2 is in cell (2 - 1) * 2 + 1 = 3. Skin 0 has no cells, so price and weapon_attack must not be
// asked about it.
int column_of(int skin, SkinCol column) {
    return (skin - 1) * count_of<SkinCol> + index_of(column);
}

}  // namespace

std::string hero_portrait(int skin) {
    return fmt::format("portrait/hero_{}", name_of(static_cast<SKINTYPE>(skin)));
}

std::string mercenary_portrait(CHAR_NAME name, int skin) {
    return fmt::format("portrait/{}_{}", picture_word(name), name_of(static_cast<SKINTYPE>(skin)));
}

std::string worn_portrait(CHAR_NAME name) {
    return mercenary_portrait(name, SaveModel::s_CharSkin.at(index_of(name)));
}

Wardrobe Wardrobe::of_hero(const Table& hero_skin_info) {
    return {std::nullopt, row_of(hero_skin_info, 0), SaveModel::s_HeroSkin, SaveModel::s_HeroSkin_Buy1,
            SaveModel::s_HeroSkin_Buy2};
}

// The view keeps a reference to the table's row, so the table must outlive it.
Wardrobe Wardrobe::of_mercenary(const Table& soldier_skin_info, CHAR_NAME name) {
    const int i = index_of(name);
    return {name, row_of(soldier_skin_info, i), SaveModel::s_CharSkin.at(i), SaveModel::s_CharSkin_Buy1.at(i),
            SaveModel::s_CHarSkin_Buy2.at(i)};
}

std::string Wardrobe::model() const {
    return "cast/" + (mercenary_ ? picture_word(*mercenary_) : "hero");
}

const char* Wardrobe::title(int skin) const {
    return (mercenary_ ? kMercenaryTitles.at(index_of(*mercenary_)) : kHeroTitles).at(skin);
}

bool Wardrobe::owns(int skin) const {
    // Skin 0 has to be settled first, since it has no bought flag and skin - 1 would be out of
    // range.
    return skin == 0 || *bought_.at(skin - 1) != 0;
}

std::int64_t Wardrobe::price(int skin) const {
    return offer_.int64(column_of(skin, SkinCol::Price));
}

std::int64_t Wardrobe::weapon_attack(int skin) const {
    return offer_.int64(column_of(skin, SkinCol::WeaponAttack));
}

bool Wardrobe::buy(int skin) {
    // Ownership is tested before payment, so an owned skin is not charged again. It also turns
    // skin 0 away before its price is looked up.
    if (owns(skin) || !ForgePrice{.diamonds = price(skin)}.pay()) return false;
    *bought_.at(skin - 1) = 1;
    worn = skin;
    return true;
}
