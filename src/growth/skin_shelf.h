#pragma once

#include "growth/model/wardrobe.h"
#include "kit/widgets.h"

// A unit's three skins side by side, and the popup that asks before one is bought.
struct SkinShelf {
    struct Card {
        Ref<Text> title, bonus;
        Ref<kit::Figure> figure;
        Ref<Button> button;
    };

    std::vector<Card> cards;
    Ref<Object> confirmation;
    Ref<Text> question, price;
    const char* bonus_form = "";  // takes the weapon attack
    const char* price_form = "";
    int offered = 0;  // the skin that the popup asks about

    void draw(const Wardrobe& wardrobe) const;
    void offer(const Wardrobe& wardrobe, int skin);
    std::string price_text(const Wardrobe& wardrobe, int skin) const;
};
