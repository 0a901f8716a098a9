/*
 * Works out the VIP step and its bonus from the medals held on every frame, so a new medal counts
 * without anyone reporting it. The popup's contents are filled in only when it opens.
 */
#include "growth/vip_medals.h"

#include "engine/core/text.h"
#include "frame/model/save_data.h"

void Scr_VipMedalBuff::OnFrame() {
    m_CurrVipStep = vip_step(m_VipMedalBuffCheckList, SaveModel::s_VipMedal);
    m_VipMedalBuffAddStatList = vip_bonus(m_CurrVipStep);
    m_VipText->set_text(std::to_string(m_CurrVipStep));
    m_Indiecator->color = m_CurrVipStep > 0 ? colors::kWhite : colors::kClear;
}

void Scr_VipMedalBuff::OpenUI() {
    ++SaveModel::s_BigData_ClickBtn_Vip;
    OpenPanel(m_UI);
    m_VipMedalCountText->set_text(fmt::format("{}개", SaveModel::s_VipMedal));
    const int step = vip_step(m_VipMedalBuffCheckList, SaveModel::s_VipMedal);
    for (int tier = 0; tier < std::ssize(m_BUffPanelList); ++tier) {
        const auto& [title, description] = m_BUffPanelList[tier];
        // With step 2, tiers 0 and 1 are drawn in full and the rest at half strength.
        title->alpha = description->alpha = tier < step ? 1 : 0.5f;
    }
}
