#pragma once

#include "shop/model/catalogue.h"
#include "shop/prize_view.h"

class UI_Assets;

// The main shop. Its tabs and popups are in main_shop.cpp, and its purchases in main_shop_products.cpp.
class Scr_Shop : public Component {
public:
    struct ShopProductClass {
        Ref<Button> m_BuyBtn;  // its label is the price
        Ref<Text> m_Title;
        Ref<Image> m_Image;
        // Not every tab has these.
        Ref<Text> m_DisText;
        Ref<Object> m_VipBuffImg;
        Ref<Text> m_VipBuffStepText;
        Ref<Text> m_BounusVipMedalCountText;
    };
    struct BuyPopUp {
        Ref<Object> root;
        Ref<Text> title, warning;
        Ref<kit::ItemSlot> product;
        Ref<Button> buy;
    };

    Ref<UI_Assets> m_Assets;
    Ref<kit::Tabs> m_MenuTabs;
    std::array<std::vector<ShopProductClass>, count_of<catalogue::Tab>> m_ShopProductList;
    Ref<Object> m_HelpVipPopUp;
    Ref<Text> m_HelpVipTitle, m_HelpVipText;
    BuyPopUp m_BuyPopUp;
    PrizePopUp m_GetPopUp;
    Ref<Object> m_GetMultiPopUp;
    Ref<Widget> m_GetMultiGrid;
    std::vector<Ref<kit::ItemSlot>> m_GetMultiPopObject;
    Ref<Object> m_AlertPopUp;
    Ref<Text> m_AlertPopUpDisText;

    void SwitchMenu(int index);
    void ActiveHelpVipPopUp(int row);
    void ShowEquipInfo(HeroItemType kind);
    void UnActivePopUp(Ref<Object> popup);
    void UnActiveAlertPopUp() { m_AlertPopUp->hide(); }

    // The buy buttons of each tab. One that asks first runs twice, so that its checks are made again on "yes".
    void Shop_1_Product(int row);
    void Shop_2_Product(int row);
    void Shop_3_Product(int row);
    void Shop_4_Product(int row);
    void Shop_5_Product(int row);
    void Shop_6_Product(int row);

protected:
    void OnStart() override;

private:
    using Tab = catalogue::Tab;
    using Handler = void (Scr_Shop::*)(int);

    const std::vector<ShopProductClass>& Panels(Tab tab) const { return m_ShopProductList[index_of(tab)]; }
    // Labels a tab's panels, and saves for all but the event packs.
    void InitShop(Tab tab);
    void InitShop_1();
    void InitShop_2();
    void InitShop_3();
    void InitShop_4();
    void InitShop_5();
    void InitShop_6();

    void ResetStats();
    // True, and the question goes away, if it was being asked. Otherwise it is asked, and "yes" calls `again`.
    bool Confirmed(Tab tab, int row, const Payout& price, Handler again);
    void ActiveBuyPopUp(Tab tab, int row, const Payout& price, Handler again);
    void ActiveGetPopUp(const PrizeLook& prize);
    void ActiveGetMultiPopUp(std::span<const PrizeLook> prizes);
    void ActiveAlertPopUp(std::string_view message);

    Table m_ShopNomalInfoList, m_ShopDiaInfoList, m_ShopPackageInfoList, m_ShopEtcInfoList, m_ShopVipInfoList;
    int m_MenuIndex = 0;
};
