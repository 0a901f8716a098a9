/*
 * Builds the hero equipment scene and hands its widgets to one Scr_HeroEquip, which does the work
 * behind the buttons. The left side stacks several panels in one place, the right side holds the
 * bag, and the popups lie over both. Order matters throughout: what is built later lies above what
 * came before, and the guides point at widgets that must already exist.
 */
#include "equipment/scenes/equipment_scene.h"

#include "frame/scenes/asset_bar_view.h"
#include "online/server_manager.h"

namespace {

using namespace theme;
using E = Scr_HeroEquip;

constexpr int kBagColumns = 7;
constexpr float kBagSlot = 88;

// Gives the bag more columns in a wide window.
class BagColumns : public Component {
protected:
    // Runs the same calculation as each frame does, once the layout has given the grid its size.
    void OnShow() override {
        object().get<ScrollView>().canvas()->lay_out();  // so that even the first frame is right
        OnLateFrame();
    }

    // Worked out again on each late frame, so that the bag follows a window that changes its size.
    void OnLateFrame() override {
        auto& grid = object().get<ScrollView>();
        // Counting one gap extra gives each column the same width, a slot plus a gap. With a gap
        // of 7 that is 95: an inner width of 950 makes 957 / 95, so 10 columns, while 500 would
        // make 5 and is raised to kBagColumns.
        const float room = grid.layout.padding.inside(grid.rect()).size().x + grid.layout.gap;
        grid.layout.columns = std::max(kBagColumns, static_cast<int>(room / (kBagSlot + grid.layout.gap)));
    }
};

void build_bag(E& equip, const kit::Builder& panel) {
    equip.m_BagCountText = panel.label({}, 22).left().pad(6, 0);
    const auto grid = panel.scroll_grid(kBagColumns, {kAuto, kBagSlot}, 7).named("bag");
    equip.m_BagContent = grid;
    grid.object().add<BagColumns>();
    // A slot is made for each place in the bag, filled or not, and the tap carries its position.
    // The order of m_HeroBagGridList is therefore the order of positions.
    for (int position = 0; position < E::m_HeroBagCount; ++position) {
        const auto slot = grid.item_slot(std::to_string(position), kBagSlot).on_tap(equip, &E::SeleteBagGrid, position);
        const auto mark = slot.box({colors::kWhite.with_alpha(0.16f), 14, kCard, 5}).cover().ghost().hidden();
        // First among its siblings, so that the mark lies under the rest of the slot.
        mark.object().set_sibling_index(0);
        equip.m_HeroBagGridList.push_back({slot, mark});
    }

    const auto actions = panel.row();
    actions.price_button("sale", "menu/sell", "판매", kDangerButton).grow().on_tap(equip, &E::ActiveItemSalePanel);
    actions.price_button("synthesis", "menu/synthesis", "합성", kOtherButton)
        .grow()
        .on_tap(equip, &E::ActiveSynthesisPanel);
    actions.price_button("smith", "menu/smith", "대장간", kGoodButton).grow().on_tap(equip, &E::ActiveSmithPanel);
    if (Scr_ServerManager::m_IsTestVersion)
        actions.button("test_item", "TEST", kPlainButton).on_tap(equip, &E::TestCreateItem);
}

// The guides enter m_TutorialPanelList in the order in which they are added here, so a step put in
// between shifts the index of those after it.
void build_guides(E& equip, const kit::Screen& screen) {
    const auto add = [&](std::string_view message, Ref<Widget> target) {
        const auto guide = kit::guide(screen.root, "guide", message, target);
        equip.m_TutorialPanelList.push_back(guide);
        return guide;
    };
    // Needs the bag to be built, as front() on an empty list is undefined.
    const Ref<Widget> first_slot = equip.m_HeroBagGridList.front().slot;
    add("가방에 무기가 들어 있네요!\n눌러서 살펴볼까요?", first_slot);
    add("장비는 몸에 걸쳐야 힘이 돼요.\n장착 버튼을 눌러 주세요.", equip.m_ItemInfoPanel.equip);
    add("공격력이 올랐어요! 더 강하게 만들어 볼까요?\n무기를 한 번 더 눌러 주세요.", first_slot);
    add("장비는 강화할수록 강해져요.\n강화 버튼을 눌러 주세요.", equip.m_ItemInfoPanel.upgrade);
    const auto enhance =
        add("강화에는 골드와 철광석이 들어요.\n버튼을 눌러 무기를 강화해 보세요!", equip.m_UpgradePopUp.action);
    add("끝까지 강화하면 승급해서 별을 늘릴 수 있어요.\n이제 창을 닫아 주세요.", equip.m_UpgradePopUp.close);
    add("몬스터를 물리치면 새 장비를 얻을 수 있어요.\n이제 전장으로 돌아가요!", screen.close);

    // The prices sit inside the bubble of the enhancement guide, beside its message, which is why
    // that guide alone is kept in a variable.
    const auto prices = kit::Ui(*enhance->message->parent()).row();
    equip.m_TutorialGold = prices.price_tag("reward/gold").width(150);
    equip.m_TutorialOre = prices.price_tag("reward/iron").width(150);
}

// The title is left empty because one alert serves many messages.
void build_alert(E& equip, const kit::Builder& root) {
    const auto alert = kit::dialog(root, "alert", {});
    alert.window.width(660);
    alert.buttons.button("ok", "확인").grow().on_tap(equip, &E::UnActiveAlertPopUp);
    equip.m_AlertPopUp = alert.root;
    equip.m_AlertPopUpTitleText = alert.title;
    equip.m_AlertPopUpDisText = alert.message;
}

void build_equipment(Scene& scene) {
    auto& equip = scene.add<E>();
    const auto screen = kit::screen(scene, "영웅 장비", "menu/equipment");
    screen.close.on_tap(equip, &E::CloseScene, false);
    equip.m_Canvas = screen.root;

    // The four panels share this stack, one over the other, and the bag takes the width that is
    // left.
    const auto left = screen.body.stack().width(528);
    build_loadout_pages(equip, left);
    build_item_info_panel(equip, left);
    build_sale_panel(equip, left);
    build_inheritance_panel(equip, left);
    build_bag(equip, screen.body.panel().pad(12, 14, 12, kPadding).gap(8).grow());

    build_set_choice(equip, screen.root);
    build_forge_popups(equip, screen.root);
    build_rune_popups(equip, screen.root);
    // In the header's place but over the popups, so that the player can watch the purse while spending from it.
    equip.m_UiAsset = build_asset_bar(screen.root.row().at(kit::kTopRight, {-88, 5}));
    // Must follow the bag, the item panel and the forge popups, whose buttons the guides point at.
    build_guides(equip, screen);
    build_alert(equip, screen.root);
    // Built last so that it covers everything, the alert included, while an animation plays.
    equip.m_NoTouchPanel = screen.root.blocker();
}

// Nothing here refers to this object. Its construction at startup is what ties the scene's name to
// the builder.
const SceneEntry kEntry{"Scene_HeroEquip", build_equipment};

}  // namespace
