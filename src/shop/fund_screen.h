#pragma once

#include "kit/widgets.h"
#include "shop/model/growth_funds.h"

// The growth fund's screen. It shows the fund in force, or else the one that is on offer.
class Scr_GrowthFund : public Component {
public:
    struct LevelUpProductGrid {
        Ref<kit::ItemSlot> m_Reward;
        Ref<Text> m_RewardDisText;
        Ref<Button> m_RewardRecieveBtn;
    };

    std::vector<LevelUpProductGrid> m_LevelUpProductGridList;
    Ref<Text> m_FundNameText;
    Ref<kit::PriceTag> m_FundTotal;
    Ref<Button> m_LevelUpProductIapBtn;

    void BuyGrowthFund();
    void RecieveGrowthFundReward(int reward);

protected:
    void OnStart() override;

private:
    void BuyGrowFundIAP(int fund);
    void GrowthFundUpdate();
    void DrawBuyButton();

    GrowthFunds funds_;
};
