/*
 * Runs the hero's screen: stats, skills and skins. The figures of the stats are read again every
 * frame, whereas the skill and skin views are redrawn by the action that changes them. Choices go
 * into the save model first and the views are then drawn from it, so that order matters in each
 * handler. Some actions also move the tutorial on, and the saved step decides which tab the screen
 * opens with.
 */
#include "growth/hero_screen.h"

#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "frame/model/tutorial.h"
#include "kit/theme.h"
#include "stage/hero_logic.h"
#include "units/hero.h"
#include "units/model/hero_rules.h"
#include "units/model/unit_tables.h"

namespace {

struct VitalWording {
    // Points to the member of HeroStats, so one function can explain any of the three stats.
    MainStat HeroStats::*stat;
    const char* name;
    const char* gear;
    const char* note;
};

// The rows must follow the order of Vital, because ShowStatInfo() picks them by index_of(). An
// empty note hides its text.
constexpr std::array<VitalWording, count_of<Scene_Hero::Vital>> kVitals = {{
    {&HeroStats::attack, "공격력", "무기", "영웅의 공격력은 용병들의 공격력에 일정 비율만큼 반영됩니다."},
    {&HeroStats::defence, "방어력", "갑옷", ""},
    {&HeroStats::hit_points, "체력", "투구", ""},
}};

const HeroEquipItemAddStatClass& equipment() {
    return Scr_HeroEquip::S->m_CharEquipItemAddStatList;
}

}  // namespace

void Scene_Hero::OnStart() {
    ++SaveModel::s_BigData_ClickBtn_Hero;
    ShowWornSkin();
    SkillUnLockCheck();
    // Before its lesson the screen opens on no tab; the lesson itself opens the stats, then the skills.
    const int step = tutorial::step();
    ShowTab(step == tutorial::ReadSkills ? kSkills : step < tutorial::OpenSkills ? kNoTab : kStats);
}

void Scene_Hero::OnFrame() {
    for (const auto& [text, read] : m_HeroInfoTextList) text->set_text(read());
    for (const HeroStat stat : members_of<HeroStat>()) {
        // A negative figure from the gear counts as none. With 12 points spent and 3 from gear the
        // text is 15, in yellow.
        const int bonus = std::max(equipment_points(stat, equipment()), 0);
        Text& text = *m_StateTextList.at(index_of(stat));
        text.set_text(std::to_string(spent_points(stat) + bonus));
        text.color = bonus > 0 ? colors::kYellow : colors::kWhite;
    }
    for (const auto& [panel, step] : m_TutorialPanelList) panel->set_shown(tutorial::step() == step);
}

void Scene_Hero::SwitchMenu(int tab) {
    click();
    // Tapping the open tab only makes the sound, so its visit is not counted again.
    if (tab != m_Menu->selected()) ShowTab(tab);
}

void Scene_Hero::ShowTab(int tab) {
    m_Menu->select(tab);
    if (tab == kSkills) {
        ++SaveModel::s_BigData_ClickBtn_HeroSkillTab;
        // Opening this tab is itself the task of that step, whether the player tapped it or
        // OnStart() chose it.
        tutorial::pass(tutorial::OpenSkills);
        SkillViewButton(0);
    }
}

void Scene_Hero::Tutorial07Complete() {
    click();
    tutorial::pass(tutorial::ReadSkills);
}

void Scene_Hero::UpgradeStat(HeroStat stat) {
    if (!spend_stat_point(stat)) return refuse();
    click();
    // The totals come from Scr_Logic, so they must be worked out again after a point is spent.
    Scr_Logic::S->MainStatLogic();
}

void Scene_Hero::StatHelpPopUp() {
    for (const HeroStat stat : members_of<HeroStat>()) {
        m_StatRateText.at(index_of(stat))->set_text(stat_help_text(Scr_Logic::S->HeroStatValueList, stat));
    }
    OpenPanel(m_StatHelpPopUp);
}

void Scene_Hero::ShowStatInfo(Vital vital) {
    const auto& [field, name, gear, note] = kVitals.at(index_of(vital));
    const MainStat& stat = Scr_Logic::stats().*field;
    m_StatInfo.note->set_text(note);
    // Tests for the empty text by its first character, as the note is a plain C string.
    m_StatInfo.note->set_shown(*note != '\0');
    // Draws five figures, so the popup needs at least five lines.
    m_StatInfo.draw({{name, grouped_text(stat.total)},
                     {fmt::format("{} {}", gear, name), grouped_text(stat.gear)},
                     {fmt::format("{} {} 증가(%)", gear, name), gear_percent_text(stat.gear_factor)},
                     {fmt::format("추가 {}", name), grouped_text(stat.flat)},
                     {fmt::format("{} 증가(%)", name), buff_percent_text(stat.buff_factor)}});
    OpenPanel(m_StatInfo.popup);
}

std::int64_t Scene_Hero::unlock_level(HERO_SKILL skill) const {
    return row_of(Scr_Hero::S->m_HeroSkillLevelInfoList, skill).int64(SkillCol::UnlockLevel);
}

void Scene_Hero::SkillUnLockCheck() {
    for (const auto& [text, skill] : m_SkillLocks) {
        text->set_text(fmt::format("Lv.{}\n 해금", unlock_level(skill)));
        // The lock goes at the very level: with 30 needed, it shows at 29 and is gone at 30. The
        // parent is hidden so that everything around the text goes too.
        text->parent()->set_shown(SaveModel::s_Hero_Lv_VALUE < unlock_level(skill));
    }
}

void Scene_Hero::SkillViewButton(int slot) {
    click();
    for (int i = 0; i < kHeroSkillSlotCount; ++i) {
        const int held = index_of(slotted_skill(i));
        // An empty slot gives a negative index, which must not reach the picture list; it gets an
        // empty picture instead.
        m_SelectSkilSlotImageList.at(i)->picture = held < 0 ? Picture() : SaveModel::m_HeroSkillSprList.at(held);
    }
    for (const auto& [skill, button] : m_SkillButtons) button->outline.enabled = is_slotted(skill);
    ShowSkillDis(slotted_skill(slot));
}

void Scene_Hero::ShowSkillDis(HERO_SKILL skill) {
    // For an empty slot the details shown before stay as they are.
    if (skill == HERO_SKILL::NONE) return;
    // Levels that come from gear; any of them turn the level's text yellow.
    const std::int64_t bonus = skill_level_bonus(skill, equipment());
    m_SkillDetail.draw(
        SaveModel::m_HeroSkillSprList.at(index_of(skill)),
        hero_skill_texts(Scr_Hero::S->m_HeroSkillLevelInfoList, skill, SaveModel::s_Hero_Lv_VALUE, bonus));
    m_SkillDetail.level->color = bonus > 0 ? colors::kYellow : colors::kWhite;
}

void Scene_Hero::ChangeSlot(int slot, HERO_SKILL skill) {
    click();
    // A locked skill cannot be slotted, but its description is still shown.
    if (SaveModel::s_Hero_Lv_VALUE < unlock_level(skill)) return ShowSkillDis(skill);
    SaveModel::s_HeroSkill_Slot_VALUE.at(slot) = index_of(skill);
    Scr_Hero::S->m_HeroSkillInfoList.at(index_of(skill)).restart();
    // Comes after the slot is stored, since it redraws all slots and outlines from the saved
    // choice.
    SkillViewButton(slot);
}

Wardrobe Scene_Hero::wardrobe() {
    return Wardrobe::of_hero(Scr_HeroEquip::S->m_HeroSkinInfoList);
}

// Tapping the worn skin does nothing, not even a sound. One not yet owned brings up the offer, and
// an owned one is put on at once.
void Scene_Hero::BuySkinProduct(int skin) {
    const Wardrobe skins = wardrobe();
    if (skins.worn == skin) return;
    click();
    if (!skins.owns(skin)) return m_Skins.offer(skins, skin);
    skins.worn = skin;
    // Draws from a newly made wardrobe, so the choice must be stored before this call.
    ShowWornSkin();
}

void Scene_Hero::BuyTheSkin() {
    // A failed purchase leaves the confirmation open and the worn skin unchanged.
    if (!wardrobe().buy(m_Skins.offered)) return refuse();
    Scr_Sound::PlayEfm(EFM::GradeUp);
    UnActiveBuySkinPopUp();
    ShowWornSkin();
}

void Scene_Hero::UnActiveBuySkinPopUp() {
    ClosePanel(m_Skins.confirmation);
    // Runs after a purchase as well as when the offer is closed without one.
    Scr_HeroEquip::S->HeroEquipUpdate();
}

void Scene_Hero::ShowWornSkin() {
    const Wardrobe skins = wardrobe();
    m_Model->set_model(skins.model(), skins.worn_name());
    m_Skins.draw(skins);
}
