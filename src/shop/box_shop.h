#pragma once

#include "shop/box_reveal.h"
#include "shop/model/random_boxes.h"

class UI_Assets;

// The random-box shop: hero equipment and mercenary symbols, and a special box for the points that they earn.
class Scr_SecretShop : public Component {
public:
    struct BuyPopUp {
        Ref<Object> root;
        Ref<Text> title, question;
        Ref<Image> box;
        Ref<kit::PriceTag> price;
        Ref<Button> buy;
    };

    Ref<UI_Assets> m_Assets;
    std::vector<Ref<Button>> m_ProductBtnList;  // in the order of random_boxes::kProducts
    Ref<kit::Gauge> m_SpacialRandomBoxGuage;
    Ref<Text> m_SpacialRandomBoxCountText;
    BuyPopUp m_BuyPopUp;
    Ref<BoxReveal> m_SecretShopBuyResultPopUp, m_SecretShopBuyResultPopUp10;
    Ref<Object> m_AlertPopUp;
    Ref<Text> m_AlertPopUpDisText;
    Ref<Object> m_HelpPanel;
    Ref<kit::Tabs> m_HelpPanelTabs;

    static Picture PictureOf(random_boxes::Contents contents);

    // Both ask for confirmation, and do nothing while that is being asked.
    void BuyProduct(int index);
    void GetSpacialRandomBox();

    void ActiveHelpPanel();
    void SwitchHelpPanelMenu(int index);
    void UnActivePopUp(Ref<Object> popup);

protected:
    void OnStart() override;

private:
    struct Offer {
        std::string_view title, question, button;
        Picture box;
        Payout price;
    };

    void UpdateSpacialRandomBoxUI();
    void Purchase(int index);
    void OpenSpecialBox();
    // Both tell the player why not.
    bool CheckRoom(const random_boxes::Product& product);
    bool CheckSpecialBox();
    void Draw(random_boxes::Contents contents, int count, bool special);
    void ActiveBuyPopUp(const Offer& offer, std::function<void()> accepted);
    void ActiveAlertPopUp(std::string_view message);

    Table m_SpecialRandomBoxList;
};
