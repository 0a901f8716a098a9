/*
 * Builds the bar of currency counters with its two popups, and wires them to one UI_Assets
 * component on the bar. That component is given the texts, icons and panels it works with as they
 * are made. A counter in the bar or in the list of stocks opens the info popup for its own kind
 * when tapped.
 */
#include "frame/scenes/asset_bar_view.h"

#include "frame/model/save_data.h"
#include "frame/move_scene.h"

namespace {

// The pill is slimmer than the button around it.
kit::View<kit::PriceTag> counter_in(kit::View<Button> button, REWARD_NAME kind) {
    const auto tag = button.height(theme::kControl).price_tag(SaveModel::m_RewardSprList.at(index_of(kind)));
    tag->label->size = 19;
    return tag.pad(3, 0, 10, 0).gap(2);
}

void add_counter(UI_Assets& assets, const kit::Builder& parent, REWARD_NAME kind, float width) {
    const auto picture = std::string_view(SaveModel::m_RewardSprList.at(index_of(kind)));
    // The button is named after the picture without its folder: "ui/gold" gives "gold". If there
    // is no slash, npos + 1 wraps to 0 and the whole text is the name.
    const auto button = parent.add<Button>(std::string(picture.substr(picture.find('/') + 1))).width(width);
    assets.m_Counters.push_back(
        {kind, counter_in(button.on_tap(assets, &UI_Assets::OpenInfoPopUp, kind), kind)->label});
}

}  // namespace

UI_Assets& build_asset_bar(const kit::Builder& row, float width) {
    const auto bar = row.row(6).named("assets");
    auto& assets = bar.object().add<UI_Assets>();
    // What gold gains diamonds give up, so the two together stay twice `width`: 178 and 150 for
    // the default of 164.
    add_counter(assets, bar, REWARD_NAME::GOLD, width + 14);
    add_counter(assets, bar, REWARD_NAME::DIAMOND, width - 14);
    add_counter(assets, bar, REWARD_NAME::IRON, width);
    const auto more = bar.add<Button>("more").width(width + 14).on_tap(assets, &UI_Assets::ActiveMuitiAssetPanel);
    const auto chosen = counter_in(more, REWARD_NAME::RUNE_PIECE).pad(3, 0, 6, 0);
    chosen.icon("ui/arrow_down", 18);
    // This slot is not in m_Counters; its icon and label are handed over separately, and the rune
    // piece is what it is built with.
    assets.m_MultiPanImg = chosen->icon;
    assets.m_MultiPanText = chosen->label;

    // On a canvas of their own, since the screen is built after its bar and would lie over them.
    const auto sheet = kit::canvas(bar.object().scene(), "assets", theme::order::kOverlay - 1);
    const auto list = kit::popup(sheet, "stocks", "보유 재화", 640);
    const auto cells = list.body.grid(2, {kAuto, theme::kControl}, 4);
    // These cells join the bar's three counters in m_Counters, so they come after them in the
    // list.
    for (const auto type : members_of<UI_Assets::Type>()) {
        const REWARD_NAME kind = UI_Assets::kind_of(type);
        add_counter(assets, cells, kind, 290);
        // back() is the counter added just above, so nothing may be added in between. The name is
        // created last in the counter's parent and then moved to second place.
        kit::Ui(*assets.m_Counters.back().text->parent())
            .note(SaveModel::m_RewardNameList.at(index_of(kind)))
            .object()
            .set_sibling_index(1);
    }
    // The bar's last button, the popup's root and its close button share one handler.
    assets.m_MuitiAssetPanel = list.root.on_tap(assets, &UI_Assets::ActiveMuitiAssetPanel);
    list.close.on_tap(assets, &UI_Assets::ActiveMuitiAssetPanel);

    const auto info = kit::popup(sheet, "stock_info", {}, 620);
    assets.m_InfoPopUp = info.root.on_tap(assets, &UI_Assets::ClosePanel, info.root);
    assets.m_NameText = info.title;
    assets.m_IconImage = info.body.icon({}, 110);
    assets.m_InfoText = info.body.card().pad(20).paragraph();
    info.close.on_tap(assets, &UI_Assets::ClosePanel, info.root);
    return assets;
}

void close_by_unloading(const kit::Screen& screen, Scene_Name own_name) {
    // The button gets a mover of its own that holds the scene's name, because UnLoadScene closes
    // the scene named in m_MoveSceneName.
    screen.close.on_tap(screen.close.object().add<Scr_MoveScene>(own_name), &Scr_MoveScene::UnLoadScene);
}
