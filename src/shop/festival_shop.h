/*
 * Connects a list of product panels and a prize popup to the stall that holds the goods.
 */
#pragma once

#include "shop/model/festival.h"
#include "shop/prize_view.h"

// The harvest festival's shop, where rice cakes are spent.
class Scr_ChuSeokShop : public Component {
public:
    // UI_Update unpacks the members by position, so their order matters.
    struct Panel {
        Ref<Text> limit;
        Ref<Button> buy;
    };

    std::vector<Panel> m_ShopPanelList;
    PrizePopUp m_GetPopUp;

    void BuyItem(int product);
    void UnActivePopUp(Ref<Object> popup) { popup->hide(); }

protected:
    void OnStart() override;

private:
    void UI_Update();

    FestivalStall stall_;
};
