// The frame of the equipment screen: the bag, the left panel's pages and the alert.

#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/item_texts.h"
#include "frame/asset_bar.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "kit/item_effects.h"
#include "stage/game_manager.h"

namespace {

// Also works as a signal: ActiveAlertPopUp compares its title with this text to choose the sound.
constexpr std::string_view kRefusalTitle = "체크사항";
// Positions of the pages as build_loadout_pages adds them. Reordering the tabs there means
// changing these too.
constexpr int kWornTab = 0, kSetTab = 2;
constexpr Color kSilhouette = theme::kMuted.with_alpha(0.3f);

// An empty slot that still tells what belongs in it.
void draw_silhouette(kit::ItemSlot& slot, HeroItemType type, Rarity rarity) {
    // Clearing comes first so that nothing of an earlier item remains under the silhouette.
    slot.clear();
    // Only gear has a picture per rarity here. For an accessory the rarity is ignored and one
    // fixed main option supplies the shape.
    slot.icon->picture =
        is_gear(type) ? gear_picture(type, rarity) : accessory_picture(type, Accessories_MainOption::Con);
    // The tint stays on the icon, so callers that go on to draw a real item must set the colour
    // back to white.
    slot.icon->color = kSilhouette;
}

}  // namespace

void Scr_HeroEquip::OpenScene() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_Canvas->show();
    // The model is set on every opening, so a skin changed in the meantime shows up.
    m_HeroFigure->set_model("cast/hero", name_of(static_cast<SKINTYPE>(Scr_Data::s_HeroSkin)));
    Scr_Data::m_IsHeroGetItem = false;
    // No cell has the number -1, so this counts as a tap on nothing: it returns to the worn page,
    // closes the details and refreshes the screen through HeroEquipUpdate.
    SeleteBagGrid(-1);
    ResumeTutorial();
    // Outside a stage there may be no GameManager. HideScreen turns the cameras back on under the
    // same condition.
    if (GameManager::S) GameManager::S->ActiveCamList(false);
}

// With is_first set, the screen is only put away, without a sound or an update. Otherwise, at the
// tutorial's closing step, the whole job passes to TutoScene12CloseScene and nothing below runs.
void Scr_HeroEquip::CloseScene(bool is_first) {
    if (!is_first && tutorial::step() == tutorial::CloseEquipment) return TutoScene12CloseScene();
    m_SmithInfoPanel.root->hide();
    HideScreen();
    if (is_first) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    HeroEquipUpdate();  // work on runes waits for the information panel to close, and it may not have
}

// Ends inheritance and sale as well, so neither mode is still active when the screen opens again.
void Scr_HeroEquip::HideScreen() {
    m_Canvas->hide();
    if (m_IsMoveStatMode) UnActiveMoveStatPanel();
    if (m_IsSaleMode) UnActiveItemSalePanel();
    if (GameManager::S) GameManager::S->ActiveCamList(true);
}

void Scr_HeroEquip::OnFrame() {
    using enum UI_Assets::Type;
    const bool coins_matter = m_UpgradePopUp.root->is_shown() || m_RuneUpgradePopUp.root->is_shown();
    // The popups that use lucky coins come first, then the smith's panel, and rune pieces are the
    // default. With an upgrade popup open above the smith's panel, the bar shows coins.
    m_UiAsset->m_MultiType = coins_matter ? LuckeyCoin : m_SmithInfoPanel.root->is_shown() ? Stone : RunePiece;
    // Redrawn each frame because the outlines pulse.
    if (m_Canvas->is_shown()) DrawBagMarks();
}

void Scr_HeroEquip::DrawBag() {
    m_BagCountText->set_text(fmt::format("가방  {} / {}", m_HeroItemBagList.size(), m_HeroBagCount));
    // Runs over the cells, not the items, so cells past the end of the list are emptied too. With
    // 3 items, cells 0 to 2 are drawn and the rest are only cleared.
    for (std::size_t position = 0; position < m_HeroBagGridList.size(); ++position) {
        kit::ItemSlot& slot = *m_HeroBagGridList[position].slot;
        slot.clear();
        if (position >= m_HeroItemBagList.size()) continue;
        const HeroItem& item = m_HeroItemBagList[position];
        draw_item(slot, item, level_of(item));
        slot.lock->set_shown(item.m_IsLock);
        slot.outline.enabled = item.m_IsEquip;
    }
    DrawBagMarks();
}

// The marks follow from the mode alone, so that no redraw can lose them.
void Scr_HeroEquip::DrawBagMarks() {
    // The return type is spelled out because the branches yield both literals and strings.
    const auto badge_at = [&](int position) -> std::string {
        if (m_IsMoveStatMode) {
            // The source is tested first, so a cell that matched both would be marked as the
            // material.
            return position == p_SeleteGridIndex ? "재료" : position == m_MoveStatSelectedGridIndex ? "전승" : "";
        }
        const auto listed = std::ranges::find(m_SaleItemIndexList, position);
        // The badge is the item's place in the sale list, counted from 1. With the list 7, 2, 9,
        // bag position 2 shows "2", position 9 shows "3" and position 5 shows nothing.
        return listed == m_SaleItemIndexList.end() ? "" : std::to_string(listed - m_SaleItemIndexList.begin() + 1);
    };
    // The frame marks the item whose details are open. While the sale list or inheritance is
    // active the badges do that job, but a listed item opened for a last look gets the frame, as
    // the list is then hidden.
    const bool inspecting =
        m_ItemInfoPanel.root->is_shown() && !m_IsMoveStatMode && !m_HeroEquipItemSalePanel.root->is_shown();

    for (int position = 0; const auto& [slot, chosen_mark] : m_HeroBagGridList) {
        slot->set_badge(badge_at(position));
        chosen_mark->set_shown(inspecting && position == p_SeleteGridIndex);
        kit::pulse(slot->outline);
        ++position;
    }
}

void Scr_HeroEquip::DrawLoadout() {
    for (const HeroItemType type : members_of<HeroItemType>()) {
        kit::ItemSlot& slot = *m_HeroEquipItemGridList.at(index_of(type));
        const int position = m_CurrEquipItemIndexList[index_of(type)];
        // Every slot first becomes a silhouette, so an item that was taken off disappears without
        // separate handling. The position -1 means that nothing of this kind is worn.
        draw_silhouette(slot, type, Rarity::Tear1);
        if (position == -1) continue;
        slot.icon->color = colors::kWhite;
        draw_item(slot, m_HeroItemBagList[position], level_of(m_HeroItemBagList[position]));
    }

    const HeroEquipItemAddStatClass& bonus = m_CharEquipItemAddStatList;
    m_Totals.attack->set_text("+" + grouped_text(bonus.m_WeaponAtkUp + bonus.m_HeroAtkUp));
    m_Totals.defence->set_text("+" + grouped_text(bonus.m_ArmorDefUp + bonus.m_HeroDefUp));
    m_Totals.hit_points->set_text("+" + grouped_text(bonus.m_HelmetHelUp + bonus.m_HeroHpUp));
    // A positive bonus is shown with a minus sign, as seconds taken off the time between attacks;
    // zero gets no sign.
    m_Totals.attack_speed->set_text(
        fmt::format("{}{} 초", bonus.m_AtsUp > 0 ? "-" : "", decimal_text(bonus.m_AtsUp, 3)));
    m_Totals.skill_damage->set_text(fmt::format("+{} %", bonus.m_SkillDamgUp));

    m_EquipStarCountText->set_text(fmt::format("({})", m_EquiStarCount));
    for (int step = 0; const Ref<Widget>& panel : m_HeroEquipBuffPanelList) {
        panel->alpha = step++ < m_EquiStarBuffStep ? 1 : 0.5f;
    }
}

void Scr_HeroEquip::SwitchLPanelMenu(int tab) {
    // Silent when the tab is already open, since SeleteBagGrid calls this on every tap in the bag.
    if (m_LPanelMenu->selected() != tab) Scr_Sound::PlayEfm(EFM::ButtonSound);
    // DrawLoadout does not touch the set page, so it is brought up to date whenever it is opened.
    if (tab == kSetTab) OpenSetPanel();
    m_LPanelMenu->select(tab);
}

void Scr_HeroEquip::OpenSetPanel() {
    UpdateSetPanel(p_ItemSetNumber);
}

void Scr_HeroEquip::UpdateSetPanel(int rarity) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // A negative number, which stands for no set, falls back to the first rarity.
    const auto set = static_cast<Rarity>(std::max(rarity, 0));
    const int pieces = m_EquipItemSetCountArrary.at(index_of(set));
    m_SetNameText->set_text(set_texts(set).name);
    m_SetCountText->set_text(fmt::format("{} / {}", pieces, kGearKindCount));
    for (std::size_t tier = 0; tier < kSetPieces.size(); ++tier) {
        Text& line = *m_HeroEquipSetPanelTextList.at(tier);
        line.set_text(set_texts(set).bonuses[tier]);
        // A bonus lights up once the worn pieces reach its threshold: with 3 pieces, a tier that
        // needs 3 is white and one that needs 4 keeps the dull colour.
        line.color = pieces >= kSetPieces[tier] ? colors::kWhite : theme::kRarity[0];
    }
    for (const HeroItemType type : members_of<HeroItemType, kGearKindCount>()) {
        kit::ItemSlot& slot = *m_SetPieceList.at(index_of(type));
        const int position = m_CurrEquipItemIndexList[index_of(type)];
        draw_silhouette(slot, type, set);
        // A worn piece of another rarity does not belong to the set, so its slot keeps the
        // silhouette of the piece that does.
        if (position == -1 || m_HeroItemBagList[position].m_Tear != set) continue;
        slot.icon->color = colors::kWhite;
        slot.set_item(gear_picture(type, set), index_of(set));
    }
    // The buttons of the choice popup lead straight here, so choosing a set is also what closes
    // it.
    m_SelectSetPopUp->hide();
}

void Scr_HeroEquip::ActiveSeleteSetPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SelectSetPopUp->show();
}

void Scr_HeroEquip::UnActiveSeleteSetPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SelectSetPopUp->hide();
}

// Every tap on the bag or on a worn slot passes through here, and the current mode decides its
// meaning. In a sale, the first tap lists an item, the second opens its details in place of the
// list, and the third brings the list back.
void Scr_HeroEquip::SeleteBagGrid(int position) {
    if (position == 0) {
        CompleteLesson(tutorial::PickWeapon);
        CompleteLesson(tutorial::PickWeaponAgain);
    }
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    SwitchLPanelMenu(kWornTab);

    // Covers both -1 and a tap on an empty cell. std::ssize is signed, so the comparison with an
    // int works as expected.
    if (position < 0 || position >= std::ssize(m_HeroItemBagList)) {
        // During inheritance an empty cell changes nothing, so the chosen source stays in place.
        if (m_IsMoveStatMode) return;
        m_ItemInfoPanel.root->hide();
        // The details must be hidden first, because pending rune work waits for that panel to
        // close before the update handles it.
        HeroEquipUpdate();
        if (m_IsSaleMode) ActiveItemSalePanel();
    } else if (m_IsMoveStatMode) {
        ChooseMoveStatTarget(position);
    } else if (!m_IsSaleMode) {
        Select(position);
    } else if (std::ranges::count(m_SaleItemIndexList, position) == 0) {
        RegisterSaleItemList(position);
    } else if (m_HeroEquipItemSalePanel.root->is_shown()) {
        // A last look at a listed item; the next tap brings the list back.
        Select(position);
        // Hiding the list is what the next tap on this item checks to know that it should return
        // to it.
        m_HeroEquipItemSalePanel.root->hide();
    } else {
        ActiveItemSalePanel();
    }
}

void Scr_HeroEquip::Select(int position) {
    // Set before the panel opens, as DrawBagMarks also uses this index to find the inspected cell.
    p_SeleteGridIndex = position;
    ActiveItemInfoPanel();
}

void Scr_HeroEquip::SeletedEquipItemGrid(int kind) {
    // Tapping a worn item acts as a tap on its place in the bag, so sale and inheritance treat it
    // the same way. An empty slot does nothing.
    if (const int position = m_CurrEquipItemIndexList.at(kind); position != -1) SeleteBagGrid(position);
}

void Scr_HeroEquip::ActiveAlertPopUp(std::string_view description, std::string_view title) {
    // The title decides the sound, so a refusal should go through Refuse rather than pass a
    // similar title of its own.
    Scr_Sound::PlayEfm(title == kRefusalTitle ? EFM::Falt : EFM::ButtonSound);
    m_AlertPopUpTitleText->set_text(title);
    m_AlertPopUpDisText->set_text(description);
    m_AlertPopUp->show();
}

void Scr_HeroEquip::UnActiveAlertPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_AlertPopUp->hide();
}

void Scr_HeroEquip::Refuse(std::string_view reason) {
    ActiveAlertPopUp(reason, kRefusalTitle);
}

void Scr_HeroEquip::RefuseForPrice() {
    Refuse("재화가 부족합니다");
}
