/*
 * Draws the skin cards from the state of a wardrobe and fills the popup that asks before a
 * purchase. It changes nothing in the wardrobe itself.
 */
#include "growth/skin_shelf.h"

#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "kit/theme.h"

std::string SkinShelf::price_text(const Wardrobe& wardrobe, int skin) const {
    // The form is a member, known only at run time, so fmt cannot check it while compiling; a
    // malformed one throws here.
    return fmt::format(fmt::runtime(price_form), wardrobe.price(skin));
}

void SkinShelf::draw(const Wardrobe& wardrobe) const {
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const auto& [title, bonus, figure, button] = cards.at(skin);
        const bool owned = wardrobe.owns(skin), worn = wardrobe.worn == skin;
        title->set_text(wardrobe.title(skin));
        figure->set_model(wardrobe.model(), name_of(static_cast<SKINTYPE>(skin)));
        if (skin > 0) bonus->set_text(fmt::format(fmt::runtime(bonus_form), wardrobe.weapon_attack(skin)));
        bonus->color = owned ? colors::kWhite : theme::kInactive;

        // Worn is tested before owned. With skins 0 and 1 owned and 1 worn, the cards read "선택하기",
        // "착용중" and the price.
        button->shape = worn ? theme::kPlainButton : owned ? theme::kOtherButton : theme::kMainButton;
        button->icon->set_shown(!owned);
        button->label->set_text(worn ? "착용중" : owned ? "선택하기" : price_text(wardrobe, skin));
        button->label->color = worn ? colors::kYellow : colors::kWhite;
    }
}

void SkinShelf::offer(const Wardrobe& wardrobe, int skin) {
    offered = skin;
    question->set_text(fmt::format("'{}' 스킨을 구매하시겠습니까?", wardrobe.title(skin)));
    price->set_text(price_text(wardrobe, skin));
    confirmation->show();
}
