/*
 * Draws the stall's products and passes purchases on to it. The stall decides whether one goes
 * through, and the panels are redrawn after each attempt, successful or not.
 */
#include "shop/festival_shop.h"

#include <fmt/format.h>

#include "frame/sound.h"

void Scr_ChuSeokShop::OnStart() {
    stall_.ReadTables();
    UI_Update();
}

void Scr_ChuSeokShop::BuyItem(int product) {
    const auto goods = stall_.buy(product);
    if (goods) m_GetPopUp.show(PrizeLook::of(*goods));
    Scr_Sound::PlayEfm(goods ? EFM::GetReward : EFM::Falt);
    UI_Update();
}

void Scr_ChuSeokShop::UI_Update() {
    for (int product = 0; product < std::ssize(m_ShopPanelList); ++product) {
        const auto& [limit, buy] = m_ShopPanelList[product];
        const bool on_sale = !stall_.sold_out(product);
        buy->interactable = on_sale;
        buy->icon->set_shown(on_sale);
        buy->label->set_text(on_sale ? std::to_string(stall_.price(product)) : "구매 완료");
        // The lucky bag's limit text is left alone; the other panels show purchases left out of
        // the limit.
        if (product != FestivalStall::kLuckyBag)
            limit->set_text(fmt::format("{} / {}", stall_.purchases_left(product), stall_.limit(product)));
    }
}
