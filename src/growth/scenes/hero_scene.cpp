/*
 * Builds the hero scene: a portrait at the side and tabs for stats, skills and skins. Most figures
 * are registered in m_HeroInfoTextList as a text paired with a reader, a function that fetches the
 * current value, so the hero can refresh them in one pass without knowing what each one shows.
 * Skill buttons and their locks are stored with the skill they stand for. build_hero makes the
 * frame and the tabs first, then fills the pages, and adds the tutorial guides last because they
 * point at widgets that the earlier steps store.
 */
#include "engine/core/text.h"
#include "frame/model/tutorial.h"
#include "frame/scenes/asset_bar_view.h"
#include "growth/hero_screen.h"
#include "growth/scenes/parts.h"
#include "kit/guide.h"
#include "online/server_manager.h"
#include "stage/hero_logic.h"
#include "units/model/hero_rules.h"

namespace {

using namespace theme;
using Hero = Scene_Hero;
using Logic = Scr_Logic;
using Reader = std::function<std::string()>;

constexpr float kSkillSide = 96;

// The reader holds a reference, so a later call sees the value of that moment. The argument has to
// be a lasting std::int64_t variable: a number of another type would be converted to a temporary,
// and the reader would refer to something that is gone.
Reader plain(const std::int64_t& value) {
    return [&value] { return std::to_string(value); };
}

// The same lifetime rule as for plain() holds here; only the formatting differs.
Reader grouped(const std::int64_t& value) {
    return [&value] { return grouped_text(value); };
}

// The factor is applied before the number is formatted, so a share can be shown as a percentage:
// 0.125 with a factor of 100 and one decimal becomes 12.5. The value is held by reference, while
// decimals and factor are copied.
Reader decimal(const float& value, int decimals, float factor = 1) {
    return [&value, decimals, factor] { return decimal_text(value * factor, decimals); };
}

void build_portrait(Hero& hero, const kit::Builder& parent) {
    const auto panel = parent.panel().width(290);
    // The server manager is looked up when the text is read and not while the scene is built.
    hero.m_HeroInfoTextList.push_back({panel.heading().literal(), [] { return Scr_ServerManager::S->WhatName(); }});
    hero.m_Model = build_podium(panel);
    hero.m_HeroInfoTextList.push_back(
        {panel.card().stat_row("레벨", "stat/exp").named("level"), plain(SaveModel::s_Hero_Lv_VALUE)});
}

void build_points(Hero& hero, const kit::Builder& page, const kit::Builder& root) {
    const auto panel = page.panel().width(360);
    const auto head = panel.row().height(40).centered();
    head.label("남은 포인트", kLargeText);
    hero.m_HeroInfoTextList.push_back(
        {head.label({}, kTitleText).color(kGold), plain(SaveModel::s_Hero_StatPoint_VALUE)});

    const auto help = build_info_popup(hero, root, "stat_help", "능력치 도움말", 680);
    hero.m_StatHelpPopUp = help.root;
    // The entries are picked by index_of(stat), so their order has to follow HeroStat, and a new
    // stat needs an entry here or the lookup runs past the end. The word serves as the button's
    // name and as the end of the picture's path: "con" gives "stat/con".
    const std::pair<std::string, const char*> stats[] = {
        {"con", "힘"}, {"dex", "민첩"}, {"hel", "건강"}, {"int", "지능"}};
    // A pass adds one figure to m_StateTextList and one line to m_StatRateText, which keeps both
    // lists in the order of HeroStat.
    for (const HeroStat stat : members_of<HeroStat>()) {
        const auto& [word, caption] = stats[index_of(stat)];
        const auto line = panel.well().across().grow();
        line.icon("stat/" + word, kControl);
        line.label(caption, 22).left();
        hero.m_StateTextList.push_back(line.label({}, kTitleText).right().grow().pad(6, 0));
        line.icon_button(word, "ui/plus", kMainButton).size(68, 64).on_tap(hero, &Hero::UpgradeStat, stat);

        const auto help_line = help.body.well().across();
        help_line.icon("stat/" + word, 40);
        hero.m_StatRateText.push_back(help_line.label().left().grow());
    }
    // The numbers in this note are plain text, so a change of the point rules has to be repeated
    // here.
    help.body.note("포인트는 레벨이 오를 때마다 2씩 얻고, 능력치마다 영웅 레벨만큼까지 쓸 수 있습니다.");

    const auto limits = build_info_popup(hero, root, "stat_limits", "능력치의 한계", 560);
    const auto card = limits.body.card();
    // The limits are fixed texts as well and do not follow the rules by themselves.
    card.stat_row("치명타 확률", "stat/crit_rate")->set_text("최대 100%");
    card.stat_row("명중", "stat/accuracy")->set_text("최대 100");
    card.stat_row("회피율", "stat/evasion")->set_text("최대 50%");
    card.stat_row("대미지 감소", "stat/reduction")->set_text("최대 50%");
    card.stat_row("영웅 공격 속도", "stat/speed")->set_text("최소 0.2초");
    card.stat_row("용병 공격 속도", "stat/speed")->set_text("최소 0.25초");

    const auto buttons = panel.row();
    // The help popup opens through the hero, as its rate lines are still empty here. The limits
    // are complete, so a lambda that copies the popup's handles and shows it is enough.
    buttons.button("help", "도움말", kPlainButton).grow().on_tap(hero, &Hero::StatHelpPopUp);
    buttons.button("limits", "최대치", kPlainButton).grow().on_tap([limits] { limits.root->show(); });
}

void build_figures(Hero& hero, const kit::Builder& page) {
    const auto column = page.column().grow();
    const auto vitals = column.row(8);
    // Registers the tile's big figure with a reader. The value must be a lasting variable, because
    // grouped() keeps a reference to it.
    const auto add_vital = [&](Hero::Vital vital, std::string word, const char* caption, const std::int64_t& value) {
        const auto tile = build_stat_tile(vitals, word, caption, "stat/" + word).grow();
        hero.m_HeroInfoTextList.push_back({tile.on_tap(hero, &Hero::ShowStatInfo, vital)->label, grouped(value)});
    };
    add_vital(Hero::Vital::Attack, "attack", "공격력", Logic::us_Hero_ATK);
    add_vital(Hero::Vital::Defence, "defence", "방어력", Logic::us_Hero_DEF);
    add_vital(Hero::Vital::HitPoints, "hp", "체력", Logic::us_Hero_HP);

    // The table is local, but its readers are copied into the hero's list and refer to the values
    // of Logic, not to the table. Skill damage is kept as a share, so 0.5 is shown as 50.0.
    const std::tuple<const char*, const char*, Reader> lines[] = {
        {"공격 속도(초)", "stat/speed", decimal(Logic::us_Hero_ATS, 2)},
        {"사거리", "stat/range", decimal(Logic::us_Hero_RAN, 0)},
        {"치명타 확률(%)", "stat/crit_rate", plain(Logic::us_Hero_CRIRATE)},
        {"치명타 대미지(%)", "stat/crit_damage", grouped(Logic::us_Hero_CRIDAMG)},
        {"스킬 대미지(%)", "stat/skill_damage", decimal(Logic::us_Hero_AddSkillDamg, 1, 100)},
        {"명중", "stat/accuracy", plain(Logic::us_Hero_ACC)},
        {"회피율(%)", "stat/evasion", plain(Logic::us_Hero_EVA)},
        {"대미지 감소(%)", "stat/reduction", plain(Logic::us_Hero_DRD)},
        {"적 방어력 감소(%)", "ui/skull", grouped(Logic::us_EnemyDefPercentDown)},
        {"추가 골드", "reward/gold", plain(Logic::us_AddGoldVal)},
        {"추가 경험치(%)", "stat/exp", plain(Logic::us_AddExp)},
    };
    const auto card = column.card().grow();
    for (const auto& [caption, icon, read] : lines) {
        const auto value = card.stat_row(caption, icon);
        // The value's parent is its row; giving the rows the same growth spreads them evenly over
        // the height of the card.
        value->parent()->layout.grow = 1;
        hero.m_HeroInfoTextList.push_back({value, read});
    }
}

// Lays out one row per slot: the slot itself, an arrow, and the skills that may go into it.
void build_skills(Hero& hero, const kit::Builder& page) {
    const auto slots = page.panel().named("slots").width(520);
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        const auto line = slots.row().grow();
        const auto held = line.icon_button(std::to_string(slot), {}, {kWell, 16, kTrim, 4}).size(108, 108).pad(8);
        // The list keeps the icon, whose parent is the slot button; build_hero relies on that when
        // it aims a guide at the first slot.
        hero.m_SelectSkilSlotImageList.push_back(held.on_tap(hero, &Hero::SkillViewButton, slot)->icon);
        // A slot is tied to the first skill of its row, so its lock goes by the same skill as the
        // first choice. The row must not be empty.
        hero.m_SkillLocks.push_back({held.lock_cover(), kSlotSkills[slot].front()});
        line.icon("ui/arrow_left", 32);
        const auto choices = line.well().across().grow().centered().pad(0);
        for (const HERO_SKILL skill : kSlotSkills[slot]) {
            // Names count from 1 and pictures from 0: the skill with index 0 is named skill_1 and
            // takes picture 0. A skill without a picture makes at() throw.
            const auto button = choices.icon_button(fmt::format("skill_{}", index_of(skill) + 1),
                                                    SaveModel::m_HeroSkillSprList.at(index_of(skill)), kWellShape);
            button.size(kSkillSide, kSkillSide).pad(0).on_tap(hero, &Hero::ChangeSlot, slot, skill);
            hero.m_SkillButtons[skill] = button;
            // A locked skill can still be read about.
            const auto lock = button.lock_cover();
            // As a ghost the cover lets the tap through to the button beneath it.
            lock->parent()->ghost = true;
            hero.m_SkillLocks.push_back({lock, skill});
        }
    }

    const auto side = page.panel().grow();
    // The shared piece leaves rate and cooldown unset, so they are added to the same struct below.
    hero.m_SkillDetail = build_skill_detail(side);
    const auto card = side.card();
    hero.m_SkillDetail.rate = card.stat_row("레벨당 증가", "stat/skill_damage");
    hero.m_SkillDetail.cooldown = card.stat_row("쿨타임 (공격 횟수)", "ui/clock");
    side.note("스킬을 누르면 같은 줄의 슬롯에 장착됩니다.");
}

// Needs m_Menu and the first skill slot to exist already, since the guides take them as targets.
void build_guides(Hero& hero, const kit::Screen& screen, Ref<Widget> first_slot) {
    const auto add_guide = [&](tutorial::Step step, std::string_view message, Ref<Widget> target) {
        const auto guide = kit::guide(screen.root, "guide", message, target);
        hero.m_TutorialPanelList.push_back({guide, step});
        return guide;
    };
    add_guide(tutorial::OpenSkills, "여기서는 영웅을 키울 수 있어요.\n먼저 '스킬' 탭을 눌러 볼까요?",
              hero.m_Menu->buttons.at(Hero::kSkills));
    // This step is ended by the guide's own button, so taps are not passed on to the slot it
    // points at.
    const auto lesson = add_guide(tutorial::ReadSkills,
                                  "슬롯에 넣은 스킬은 공격할 때마다 충전되고, 다 차면 저절로 발동해요. 레벨이 오르면 "
                                  "새 스킬과 슬롯이 열린답니다!",
                                  first_slot);
    lesson->passes_taps = false;
    lesson->add_button("ok", "알겠어요").on_tap(hero, &Hero::Tutorial07Complete);
    add_guide(tutorial::CloseHero, "좋아요! 이제 닫기 버튼을 눌러 전장으로 돌아가요.", screen.close);
}

void build_hero(Scene& scene) {
    auto& hero = scene.add<Hero>();
    const auto screen = kit::screen(scene, "영웅", "menu/hero");
    build_asset_bar(screen.header);
    close_by_unloading(screen, Scene_Name::Scene_Hero);
    build_portrait(hero, screen.body);

    const auto book = screen.body.column().grow();
    const auto tabs = book.tabs("tabs", {"능력치", "스킬", "스킨"}, {"stat/con", "stat/skill_damage", "ui/crown"});
    const auto pages = book.stack().grow();
    const auto stats = pages.row(kPadding);
    const auto skills = pages.row(kPadding);
    const auto skins = pages.panel();
    // The pages have to stand in the order of the tab captions; they are still empty here and are
    // filled below.
    tabs->pages = {stats, skills, skins};
    tabs->on_tap(hero, &Hero::SwitchMenu);
    hero.m_Menu = tabs;

    build_points(hero, stats, screen.root);
    build_figures(hero, stats);
    // One popup serves the three vital figures and has room for five lines.
    hero.m_StatInfo = build_breakdown(hero, screen.root, 5);
    build_skills(hero, skills);
    hero.m_Skins = build_skin_shelf(skins, screen.root,
                                    {[&hero](int skin) { hero.BuySkinProduct(skin); }, [&hero] { hero.BuyTheSkin(); },
                                     [&hero] { hero.UnActiveBuySkinPopUp(); }});
    // The braces mark the place of the number. The shelf leaves both forms to its caller, because
    // the wording differs between screens.
    hero.m_Skins.bonus_form = "무기 공격력 {} 증가";
    hero.m_Skins.price_form = "  {}";
    build_guides(hero, screen, hero.m_SelectSkilSlotImageList.front()->parent());
}

const SceneEntry kEntry{"Scene_Hero", build_hero};

}  // namespace
