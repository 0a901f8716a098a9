// Passing the selected item's star, level and runes on to another, which uses the selected one up.

#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/item_texts.h"
#include "frame/data.h"
#include "frame/sound.h"

namespace {

// Passed to level_text as the maximum, so level 19 reads "19" here while level 20 and above read
// "Max".
constexpr int kLevelShownAsMax = 20;

}  // namespace

// Inheritance destroys the selected item, so a worn or locked one is turned away before the mode
// starts.
void Scr_HeroEquip::MoveStatCheck() {
    if (m_IsSaleMode || !can_give_up(selected())) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_IsMoveStatMode = true;
    m_MoveStatSelectedGridIndex = -1;
    ActiveMoveStatpanel();
}

void Scr_HeroEquip::ChooseMoveStatTarget(int position) {
    // The source itself is ignored silently. Without this line it would reach can_inherit, which
    // wants strictly less progress, and bring up the refusal text.
    if (position == p_SeleteGridIndex) return;
    if (!can_inherit(selected(), m_HeroItemBagList.at(position))) {
        return Refuse("확인바랍니다.\n1.같은 분류의 아이템인지..\n2.아이템 등급, 강화도가 높지는 않는지..");
    }
    m_MoveStatSelectedGridIndex = position;
    ActiveMoveStatpanel();
}

void Scr_HeroEquip::ActiveMoveStatpanel() {
    const HeroItem& source = selected();
    const auto& panel = m_MoveStatInfoPanel;
    const std::string level = level_text(source.m_Upgarde, kLevelShownAsMax);
    panel.gear_help->set_shown(source.gear());
    panel.accessory_help->set_shown(!source.gear());
    draw_item(*panel.source, source, level);
    panel.target->clear();
    if (m_MoveStatSelectedGridIndex != -1) {
        // Only a preview: inherited works on a copy, so the bag stays unchanged until
        // GoMoveStatItem. The source's level text serves both slots because the target would take
        // over that level.
        draw_item(*panel.target, inherited(source, m_HeroItemBagList.at(m_MoveStatSelectedGridIndex)), level);
    }
    panel.root->show();
}

void Scr_HeroEquip::UnActiveMoveStatPanel() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_IsMoveStatMode = false;
    m_MoveStatSelectedGridIndex = -1;
    m_MoveStatInfoPanel.root->hide();
}

void Scr_HeroEquip::ActiveIsMoveStatItemCheckPopUp() {
    if (m_MoveStatSelectedGridIndex == -1) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_IsMoveStatItemCheckPopUp->show();
}

void Scr_HeroEquip::UnActiveMoveStatItemCheckPopUp() {
    m_IsMoveStatItemCheckPopUp->hide();
}

void Scr_HeroEquip::GoMoveStatItem() {
    // The target is tested first, so that no diamonds are taken when none is chosen.
    if (m_MoveStatSelectedGridIndex == -1 || !kInheritancePrice.pay()) return RefuseForPrice();
    ++Scr_Data::s_BigData_HeorEquipItemMoveStatCount;
    Scr_Sound::PlayEfm(EFM::GoodSound);

    HeroItem& target = m_HeroItemBagList.at(m_MoveStatSelectedGridIndex);
    target = inherited(selected(), target);
    ActiveResultPopUp("전승 완료", "전승에 성공하였습니다.", target,
                      level_text(target.m_Upgarde, kLevelShownAsMax, "+ "));
    // Erasing shifts the items behind the source, so target and both positions are used before
    // this and must not be used after it. The calls below then drop the two stale positions.
    remove_items(m_HeroItemBagList, {p_SeleteGridIndex});

    UnActiveMoveStatItemCheckPopUp();
    UnActiveMoveStatPanel();
    SeleteBagGrid(-1);
    SaveHeroEquiItemBag();
}
