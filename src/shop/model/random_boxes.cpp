/*
 * Prices a random box, takes the payment and books the points and tickets that a draw leaves
 * behind. The ticket test in paid_with_tickets decides both the price and whether the player can
 * afford it. Goods are added and taken through grant, a cost being a negative amount.
 */
#include "shop/model/random_boxes.h"

#include "equipment/model/loot.h"
#include "frame/model/save_data.h"

namespace random_boxes {

bool Product::paid_with_tickets() const {
    const bool hero = contents == Contents::HeroItem;
    return (hero ? SaveModel::s_HeroItemRandomBoxTicket : SaveModel::s_CharItemRandomBoxTicket) >= draws;
}

Payout Product::price() const {
    if (!paid_with_tickets()) return {REWARD_NAME::DIAMOND, diamonds};
    return {contents == Contents::HeroItem ? REWARD_NAME::HERO_COIN : REWARD_NAME::CHAR_COIN, draws};
}

bool Product::affordable() const {
    return paid_with_tickets() || SaveModel::s_Ruby_VALUE >= diamonds;
}

void Product::pay() const {
    // The price is fixed before grant runs, as it depends on the tickets held. Ten draws cost 10
    // tickets if there are 10, but the full 1800 diamonds if there are 9.
    const Payout cost = price();
    grant({cost.kind, -cost.amount});
    (contents == Contents::HeroItem ? SaveModel::s_BigData_Sshop_HeroItem : SaveModel::s_BigData_Sshop_CharItem) +=
        draws;
}

void settle(int created, int missing) {
    grant({REWARD_NAME::SPECIAL_POINT, created * p_GetSpacialBoxPointRate});
    grant({REWARD_NAME::CHAR_COIN, missing});
}

std::optional<Contents> roll_special_contents(const Table& special_random_box) {
    enum class SpecialCol { Weight };
    // A roll that no row reaches counts as row 0, the hero item.
    const int row = row_reaching(special_random_box, SpecialCol::Weight, random_int(1, 10001)).value_or(0);
    if (row >= count_of<Contents>) return std::nullopt;
    return static_cast<Contents>(row);
}

}  // namespace random_boxes
