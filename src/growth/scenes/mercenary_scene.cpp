/*
 * Builds the mercenary scene: a list of tiles and, in the same space, the page of one mercenary
 * with a portrait, stats, skills and skins. Tapping a tile calls SwitchMenu with the mercenary's
 * number. The widgets are made once and kept in the screen's fields, so one page serves whichever
 * mercenary is chosen. The stats and skills share m_Sheet, which the screen can exchange for
 * m_SkinPanel.
 */
#include "frame/model/save_data.h"
#include "frame/scenes/asset_bar_view.h"
#include "frame/scenes/element_chart.h"
#include "growth/mercenary_screen.h"
#include "growth/model/mercenary_sheet.h"
#include "growth/scenes/parts.h"

namespace {

using namespace theme;
using Screen = Scene_Char;

void build_list(Screen& mercenaries, const kit::Builder& pages) {
    const auto grid = pages.panel().layered();
    mercenaries.m_ListPage = grid;
    const auto cells = grid.grid(6, Vec2(kAuto), 12).named("mercenaries").justify(Align::Stretch);
    for (int i = 0; i < kMercenaryCount; ++i) {
        // SwitchMenu gets a number that counts from 1, while the tile's name, the name list and
        // m_List count from 0. The first tile is named 0 and sends 1.
        const auto tile = cells.tile(std::to_string(i), kPlainButton).on_tap(mercenaries, &Screen::SwitchMenu, i + 1);
        const auto portrait = tile.well().grow().image().grow();
        tile.label(SaveModel::m_CharNameList[i], kLargeText);
        // Pushed in the order of the loop, so m_List[i] belongs to the tile with the name i.
        mercenaries.m_List.push_back({portrait, tile.icon({}, 44).at(kit::kTopLeft, {6, 6}), tile.note()});
    }
}

void build_portrait(Screen& mercenaries, const kit::Builder& page, const kit::Builder& root) {
    const auto elements = build_info_popup(mercenaries, root, "elements", "속성 상성", 620);
    build_element_chart(elements.body);
    elements.body.card().pad(kPadding).paragraph(
        "화살표가 가리키는 속성의 적에게는 피해가 30% 늘고,\n그 반대 방향의 적에게는 30% 줄어듭니다.");

    const auto panel = page.panel().width(340);
    const auto head = panel.row();
    // The popup's root is passed along as the argument of OpenPanel, and build_info_popup has
    // already bound the matching ClosePanel. The field keeps the icon, not the button.
    mercenaries.m_PropImage =
        head.icon_button("element", {}).size(64, 64).on_tap(mercenaries, &Screen::OpenPanel, elements.root)->icon;
    mercenaries.m_CharNameText = head.label({}, kTitleText).color(kGold).left().grow();
    mercenaries.m_Model = build_podium(panel);
    // The label is kept so that the caption can be changed without touching the button.
    mercenaries.m_OpenSkinPanelButton =
        panel.button("skin", "스킨").on_tap(mercenaries, &Screen::ActiveSkinPanel, false)->label;
}

void build_stats(Screen& mercenaries, const kit::Builder& sheet) {
    const auto panel = sheet.panel().width(360);
    panel.heading("능력치");
    // Returns the figure's text for the caller to store. The shared tile makes it at size 22, so
    // it is enlarged here before the tap is bound to the given share.
    const auto add_share = [&](Screen::Share share, std::string word, const char* caption) {
        const auto tile = build_stat_tile(panel, word, caption, "stat/" + word).gap(8);
        tile->label->size = kTitleText;
        return tile.grow().on_tap(mercenaries, &Screen::CharStatInfoButton, share)->label;
    };
    mercenaries.m_ATK = add_share(Screen::Share::Attack, "attack", "공격력");
    mercenaries.m_CRIDAMG = add_share(Screen::Share::CriticalDamage, "crit_damage", "치명타 대미지");
    mercenaries.m_SKILLDAMG = add_share(Screen::Share::SkillDamage, "skill_damage", "스킬 대미지");
    const auto card = panel.card();
    mercenaries.m_ATS = card.stat_row("공격 속도(초)", "stat/speed");
    mercenaries.m_RAN = card.stat_row("사거리", "stat/range");
    mercenaries.m_CRIRATE = card.stat_row("치명타 확률", "stat/crit_rate");
}

void build_skills(Screen& mercenaries, const kit::Builder& sheet) {
    const auto panel = sheet.panel().grow();
    panel.heading("스킬");
    const auto slots = panel.well().across().named("skills").centered().gap(24).pad(kPadding);
    for (int slot = 0; slot < kMercenarySkillSlots; ++slot) {
        // The cover drawn over this button is turned into a ghost through its parent, so taps
        // still reach SkillCheck. Slot 1 is the one whose lock carries a caption.
        const auto button = slots.icon_button(std::to_string(slot), {}, kWellShape).size(kSlot, kSlot).pad(0);
        // A locked skill can still be read about.
        const auto lock = kit::Ui(*button.lock_cover(slot == 1 ? "시련" : "")->parent()).ghost();
        mercenaries.m_SkillSlots.push_back({button.on_tap(mercenaries, &Screen::SkillCheck, slot), lock});
    }
    mercenaries.m_SkillDetail = build_skill_detail(panel);
    const auto figures = panel.row();
    // Unlike on the hero's screen these are bare labels without caption or icon, so the text that
    // is written into them has to say what the number means.
    mercenaries.m_SkillDetail.rate = figures.well().grow().label();
    mercenaries.m_SkillDetail.cooldown = figures.well().grow().label();
}

void build_skins(Screen& mercenaries, const kit::Builder& page, const kit::Builder& root) {
    // The panel and the sheet both grow within the same page, so if both were visible they would
    // share the width. Neither is hidden here.
    const auto panel = page.panel().named("skin_panel").grow();
    mercenaries.m_SkinPanel = panel;
    const auto head = panel.row();
    head.heading("스킨").left().grow();
    head.button("back", "돌아가기", kPlainButton)
        .height(kControl)
        .on_tap(mercenaries, &Screen::UnActiveSkinPanel, true);
    // The shelf takes plain functions, so lambdas adapt the screen's methods. They hold the screen
    // by reference, which has to outlive the shelf.
    mercenaries.m_Skins = build_skin_shelf(
        panel, root,
        {[&mercenaries](int skin) { mercenaries.BuyTheSkinProduct(skin); },
         [&mercenaries] { mercenaries.BuyTheSkin(); }, [&mercenaries] { mercenaries.UnActiveBuySkinPopUp(true); }});
    mercenaries.m_Skins.bonus_form = "무기 공격력 {}증가";
    mercenaries.m_Skins.price_form = " {}";
}

void build_mercenaries(Scene& scene) {
    auto& mercenaries = scene.add<Screen>();
    const auto screen = kit::screen(scene, "용병", "menu/mercenary");
    build_asset_bar(screen.header);
    screen.close.on_tap(mercenaries, &Screen::CloseScene);

    // The body is layered, so the list and the page made next lie over each other. m_ListPage and
    // m_MercenaryPage are kept for switching between them.
    build_list(mercenaries, screen.body.layered());
    const auto page = screen.body.row(kPadding);
    mercenaries.m_MercenaryPage = page;
    build_portrait(mercenaries, page, screen.root);
    const auto sheet = page.row(kPadding).grow();
    mercenaries.m_Sheet = sheet;
    build_stats(mercenaries, sheet);
    build_skills(mercenaries, sheet);
    // Goes into the page and not into the sheet, so that the portrait can stay beside it.
    build_skins(mercenaries, page, screen.root);
    mercenaries.m_CharStatInfo = build_breakdown(mercenaries, screen.root, 3);
    // build_breakdown leaves the note empty, and this sentence does not depend on the mercenary.
    mercenaries.m_CharStatInfo.note->set_text("용병의 능력치는 영웅의 능력치의 일부가 반영됩니다.");
}

const SceneEntry kEntry{"Scene_Char", build_mercenaries};

}  // namespace
