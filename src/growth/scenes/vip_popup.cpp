/*
 * Adds the VIP component to the main screen, with a button among the tools and a popup that lists
 * what each tier gives. The popup shows the medals held and one panel per tier.
 */
#include "growth/scenes/vip_popup.h"

#include "engine/core/text.h"
#include "frame/scenes/main_scene.h"
#include "growth/vip_medals.h"
#include "kit/screen.h"

using namespace theme;

void build_vip_medals(const MainHud& hud) {
    auto& vip = hud.scene.add<Scr_VipMedalBuff>();
    // Medals needed for each tier, lowest first. The loop below reads them by tier, so they must
    // be set before it and number at least kVipTierCount; tier 0 gives "VIP 1  (훈장 5개)".
    vip.m_VipMedalBuffCheckList = {5, 15, 30, 60, 100};

    const auto button = hud.tools.price_button("vip", "menu/vip", {}, kPlainButton).size(92, kControl);
    vip.m_VipText = button.on_tap(vip, &Scr_VipMedalBuff::OpenUI)->label;
    vip.m_Indiecator = button.icon("ui/crown", 26).at(kit::kTopRight, {2, -6}).ghost();

    const auto popup = kit::popup(hud.popups, "vip_popup", "VIP 혜택", 820);
    vip.m_UI = popup.root;
    popup.close.on_tap(vip, &Scr_VipMedalBuff::CloseUI);
    const auto held = popup.body.row().centered();
    held.icon("reward/vipmedal", 52);
    held.label("보유한 훈장", kLargeText);
    vip.m_VipMedalCountText = held.label({}, kTitleText).color(kGold);
    for (int tier = 0; tier < kVipTierCount; ++tier) {
        const auto line = popup.body.well().gap(4).pad(20, kGap);
        const auto title = fmt::format("VIP {}  (훈장 {}개)", tier + 1, vip.m_VipMedalBuffCheckList[tier]);
        vip.m_BUffPanelList.push_back(
            {line.label(title, 22).color(kGold).left(), line.label(vip_tier_text(tier)).left()});
    }
    popup.body.note("훈장은 가지고만 있어도 효과가 있으며, 달성한 단계의 혜택은 모두 더해집니다.");
}
