/*
 * Runs a screen with two pages, the list and one mercenary's page, both chosen by the number in
 * m_CurrMenu. SwitchMenu stores that number, shows the matching page and has it filled. Filling a
 * mercenary's page loads skills_ and stats_, which the skill slots and the share popup read
 * afterwards, so a page has to be open before either is used. The skin methods build a Wardrobe
 * for the current mercenary on each call and redraw the panel after a change.
 */
#include "growth/mercenary_screen.h"

#include "engine/core/scene.h"
#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "frame/model/save_data.h"
#include "growth/model/mercenary_sheet.h"
#include "growth/symbol_screen.h"
#include "stage/hero_logic.h"
#include "units/mercenary.h"
#include "units/model/unit_tables.h"

namespace {

constexpr int kListPage = 0;

bool over_editor() {
    return scenes::active().name() == name_of(Scene_Name::Scene_Editor);
}

Picture element_picture(CHAR_NAME name) {
    return SaveModel::m_GamePropSprList.at(index_of(soldier_element(row_of(Scr_Logic::CharacterInfoList, name))));
}

std::string percent_text(std::int64_t percent) {
    return fmt::format("{} %", percent);
}

// Skill damage is held as a fraction, while the critical figures already are whole percentages:
// 0.25 is scaled to 25 before it is printed.
std::string fraction_text(float fraction) {
    return decimal_text(fraction * 100, 1) + " %";
}

}  // namespace

void Scene_Char::OnStart() {
    // A game that was started straight into the editor has had no battle to read it.
    if (Scr_Logic::CharacterInfoList.empty()) Scr_Logic::ReadMercenaries();
    // Page 0 is the list, hence the plus 1: the editor's mercenary with index 3 opens page 4.
    // m_CurrMenu starts at -1, so this first switch is not taken for a repeat.
    SwitchMenu(over_editor() ? index_of(SaveModel::m_EditorSelectedCharInfoName) + 1 : kListPage);
}

void Scene_Char::SwitchMenu(int page) {
    // The new page is stored before anything is drawn, because mercenary() is worked out from
    // m_CurrMenu. Asking for the page that is already open does nothing and does not reread its
    // stats.
    if (std::exchange(m_CurrMenu, page) == page) return;
    // Without this a skin panel left open on one page would still cover the stat sheet of the
    // next.
    UnActiveSkinPanel(false);
    m_ListPage->set_shown(page == kListPage);
    m_MercenaryPage->set_shown(page != kListPage);
    page == kListPage ? ShowList() : ShowMercenary();
}

void Scene_Char::CloseScene() {
    click();
    // A mercenary's page closes to the list first, and a second call closes the scene. Over the
    // editor the screen opened straight on a mercenary, so one call closes it.
    if (m_CurrMenu != kListPage && !over_editor()) return SwitchMenu(kListPage);
    cover_battle(false);
    scenes::close(name_of(Scene_Name::Scene_Char));
}

void Scene_Char::ShowList() {
    for (const CHAR_NAME name : members_of<CHAR_NAME, kMercenaryCount>()) {
        const ListEntry& entry = m_List.at(index_of(name));
        entry.portrait->picture = worn_portrait(name);
        entry.element->picture = element_picture(name);
        entry.role->set_text(row_of(Scr_Logic::CharacterInfoList, name).text(SoldierCol::Role));
    }
}

// Needs m_CurrMenu to be 1 or more. skills_ has to be read before SkillCheck(0), which takes its
// texts from that table.
void Scene_Char::ShowMercenary() {
    skills_ = Scr_CsvReader::Read(skill_table_of(mercenary()));
    m_Model->set_model(wardrobe().model(), wardrobe().worn_name());
    m_PropImage->picture = element_picture(mercenary());
    m_CharNameText->set_text(SaveModel::m_CharNameList.at(index_of(mercenary())));
    UI_Update();
    SkillCheck(0);
}

void Scene_Char::UI_Update() {
    stats_ = Scr_Char::stats_of(mercenary());
    m_ATK->set_text(std::to_string(stats_.m_Char_ATK));
    m_CRIRATE->set_text(percent_text(stats_.m_Char_CriRate));
    m_CRIDAMG->set_text(percent_text(stats_.m_Char_Cridmg));
    m_ATS->set_text(decimal_text(stats_.m_Char_ATS, 2));
    m_RAN->set_text(decimal_text(stats_.m_Char_RAN, 0));
    m_SKILLDAMG->set_text(fraction_text(stats_.m_Char_SkillDmg));

    // With the second skill unlocked, slots 0 and 1 are open, otherwise just slot 0. The third
    // slot stays covered either way, since open_slots is at most 2.
    const int open_slots = SaveModel::s_CharSkillUnLock_2 == 1 ? 2 : 1;
    for (int slot = 0; slot < kMercenarySkillSlots; ++slot) {
        m_SkillSlots.at(slot).button->icon->picture = mercenary_skill_picture(mercenary(), slot);
        m_SkillSlots.at(slot).lock->set_shown(slot >= open_slots);
    }
}

void Scene_Char::SkillCheck(int slot) {
    click();
    for (int i = 0; i < kMercenarySkillSlots; ++i) m_SkillSlots.at(i).button->outline.enabled = i == slot;
    m_SkillDetail.draw(mercenary_skill_picture(mercenary(), slot),
                       mercenary_skill_texts(skills_, mercenary(), slot, SaveModel::s_Hero_Lv_VALUE));
}

void Scene_Char::CharStatInfoButton(Share share) {
    // Fills three lines: the total, the hero's part with its rate, and what is added to it. The
    // values are auto because text_of takes an integer for two of the shares and a float for the
    // third. A rate of 0.3 is shown as 30 percent.
    const auto draw = [&](std::string name, float rate, auto text_of, auto total, auto from_hero, auto added) {
        m_CharStatInfo.draw({{name, text_of(total)},
                             {fmt::format("영웅 {} ({}%)", name, decimal_text(rate * 100, 1)), text_of(from_hero)},
                             {"추가 " + name, text_of(added)}});
    };
    const MercenaryRates& rates = Scr_Logic::rates(mercenary());
    const MercenaryStats& s = stats_;
    switch (share) {
        case Share::Attack:
            draw(
                "공격력", rates.attack, [](std::int64_t value) { return std::to_string(value); }, s.m_Char_ATK,
                s.m_Char_Default_ATK, s.m_Char_Add_ATK);
            break;
        case Share::CriticalDamage:
            draw("치명타 대미지", rates.critical_damage, percent_text, s.m_Char_Cridmg, s.m_Char_Default_Cridmg,
                 s.m_Char_Add_Cridmg);
            break;
        case Share::SkillDamage:
            draw("스킬 대미지", rates.skill_damage, fraction_text, s.m_Char_SkillDmg, s.m_Char_Default_SkillDmg,
                 s.m_Char_Add_SkillDmg);
            break;
    }
    OpenPanel(m_CharStatInfo.popup);
}

Wardrobe Scene_Char::wardrobe() const {
    return Wardrobe::of_mercenary(Scr_CharEquip::S->m_SoldierSkinInfoList, mercenary());
}

// Also redraws a panel that is already open. The shelf and the model are drawn from the same
// Wardrobe, so they agree on the worn skin.
void Scene_Char::ActiveSkinPanel(bool after_purchase) {
    Scr_Sound::PlayEfm(after_purchase ? EFM::GradeUp : EFM::Menu);
    const Wardrobe skins = wardrobe();
    m_Skins.draw(skins);
    m_Model->set_model(skins.model(), skins.worn_name());
    m_OpenSkinPanelButton->color = colors::kYellow;
    m_Sheet->hide();
    m_SkinPanel->show();
}

void Scene_Char::UnActiveSkinPanel(bool by_tap) {
    click(by_tap);
    m_OpenSkinPanelButton->color = colors::kWhite;
    m_SkinPanel->hide();
    m_Sheet->show();
}

void Scene_Char::BuyTheSkinProduct(int skin) {
    const Wardrobe skins = wardrobe();
    // A skin that is not owned is offered for sale, an owned one is put on, and tapping the one
    // already worn does nothing.
    if (!skins.owns(skin)) {
        click();
        m_Skins.offer(skins, skin);
    } else if (std::exchange(skins.worn, skin) != skin) {
        // ActiveSkinPanel builds its own Wardrobe, so the assignment to worn has to land in
        // storage that outlives the local one.
        ActiveSkinPanel(false);
    }
}

void Scene_Char::BuyTheSkin() {
    // A failed purchase leaves before the confirmation is hidden or the panel redrawn.
    if (!wardrobe().buy(m_Skins.offered)) return refuse();
    Scr_Sound::PlayEfm(EFM::GradeUp);
    UnActiveBuySkinPopUp(false);
    ActiveSkinPanel(m_Skins.offered == 1);
}

void Scene_Char::UnActiveBuySkinPopUp(bool by_tap) {
    click(by_tap);
    m_Skins.confirmation->hide();
    Scr_HeroEquip::S->HeroEquipUpdate();
}
