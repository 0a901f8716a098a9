#pragma once

#include <optional>

#include "equipment/model/item_types.h"
#include "kit/widgets.h"
#include "shop/model/payout.h"

// How something that the player can get is shown.
struct PrizeLook {
    Picture picture;
    std::string name;
    std::string amount;
    std::optional<Rarity> frame;  // only items have one
    int stars = 0;

    static PrizeLook of(const Payout& payout);
    // The amount as a table has it, without separators.
    static PrizeLook as_listed(const Payout& payout);
    static PrizeLook of_gear(HeroItemType type, Rarity rarity, int stars, std::string name = {});

    void draw_in(kit::ItemSlot& slot) const;
};

// Announces one prize: "골드 획득!".
struct PrizePopUp {
    Ref<Object> root;
    Ref<kit::ItemSlot> slot;
    Ref<Text> line;

    void show(const PrizeLook& prize, std::string_view name_colour = "#FEDB51") const;
};

// Shows the first slots, one for each prize, springing up in turn, and hides the others.
void deal_out(std::span<const PrizeLook> prizes, std::span<const Ref<kit::ItemSlot>> slots);

// A short swell, for something that has just been paid.
void pulse(Object& object);
