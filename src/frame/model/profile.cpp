/*
 * Turns codes of the form tab_index into profiles and back, and tells which picture a profile
 * shows and whether it is open to the player. Picture and openness both rest on two helpers that
 * split tab and index into a mercenary and a skin.
 */
#include "frame/model/profile.h"

#include "engine/core/text.h"
#include "frame/model/save_data.h"
#include "growth/model/wardrobe.h"
#include "units/model/unit_tables.h"

namespace {

constexpr int kHero = -1;

// On tab 1 two neighbouring indices share one owner: index 5 gives 5 / 2 - 1 = 1, with skin 1 + 5
// % 2 = 2. Index 0 gives -1, the hero, on either tab.
int mercenary_of(const Profile& profile) {
    return (profile.tab == 0 ? profile.index : profile.index / 2) - 1;
}

SKINTYPE skin_of(const Profile& profile) {
    return static_cast<SKINTYPE>(profile.tab == 0 ? 0 : 1 + profile.index % 2);
}

}  // namespace

std::optional<Profile> Profile::parse(std::string_view code) {
    const auto parts = split(code, '_');
    if (parts.size() < 2 || (parts[0] != "0" && parts[0] != "1")) return std::nullopt;
    // A second part that is no number becomes -1 and fails the range check below.
    const Profile profile{parse_int(parts[0]), try_parse_int(parts[1]).value_or(-1)};
    if (profile.index < 0 || profile.index >= kTabSizes.at(profile.tab)) return std::nullopt;
    return profile;
}

std::string Profile::code() const {
    return fmt::format("{}_{}", tab, index);
}

std::string Profile::picture() const {
    const int who = mercenary_of(*this);
    const int skin = index_of(skin_of(*this));
    return who == kHero ? hero_portrait(skin) : mercenary_portrait(static_cast<CHAR_NAME>(who), skin);
}

bool Profile::is_open(const Table& soldiers) const {
    const int who = mercenary_of(*this);
    // The hero is tested first in each case, because -1 must not reach at().
    switch (skin_of(*this)) {
        case SKINTYPE::p6: return (who == kHero ? SaveModel::s_HeroSkin_Buy1 : SaveModel::s_CharSkin_Buy1.at(who)) == 1;
        case SKINTYPE::e4: return (who == kHero ? SaveModel::s_HeroSkin_Buy2 : SaveModel::s_CHarSkin_Buy2.at(who)) == 1;
        default:
            return who == kHero || SaveModel::s_CharUnLock.at(who) == 1 ||
                   SaveModel::s_Hero_Lv_VALUE >= row_of(soldiers, who).int64(SoldierCol::UnlockLevel);
    }
}

std::optional<std::string> profile_picture(std::string_view code) {
    const auto profile = Profile::parse(code);
    return profile ? std::optional(profile->picture()) : std::nullopt;
}
