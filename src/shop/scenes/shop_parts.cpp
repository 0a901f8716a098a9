/*
 * Assembles the pieces that the shop and event scenes share, from whole screen frames and tab
 * columns down to prize slots and popups. Each function adds its controls under the given parent
 * and returns handles to them, which a scene stores in its component or connects to it. Larger
 * pieces use smaller ones: a goal row and a fanfare both get their slots from prize_slot. Texts
 * and pictures may be left empty and set later through the handles.
 */
#include "shop/scenes/shop_parts.h"

#include "frame/scenes/asset_bar_view.h"
#include "shop/video_events.h"

namespace shop_parts {

using namespace theme;

Screen screen(Scene& scene, Scene_Name name, std::string_view title, Picture icon) {
    const auto frame = kit::screen(scene, title, icon);
    close_by_unloading(frame, name);
    return {frame, build_asset_bar(frame.header)};
}

void set_backdrop(const kit::Screen& screen, Picture picture) {
    // A backdrop may be added after the body has content, so it is moved to index 0 to lie behind
    // everything else.
    screen.body.backdrop(picture).object().set_sibling_index(0);
}

kit::View<Image> glass_panel(const kit::Builder& parent) {
    return parent.panel().look({kPanel.with_alpha(0.82f), kPanelShape.radius, kInk, 3});
}

kit::View<kit::Tabs> side_tabs(const kit::Builder& parent, const std::vector<std::string>& captions,
                               const std::vector<Picture>& icons) {
    const auto tabs = parent.panel().pad(12).width(200).tabs("tabs", captions, icons).down().gap(8).grow();
    for (const Ref<Button>& tab : tabs->buttons) {
        // Wraps the existing button only to restyle it: no growth and a height of 90, so the tabs
        // stay equal and don't stretch down the panel.
        kit::View<Button>(*tab).grow(0).height(90).pad(14, 4).gap(4).justify(Align::Start);
        // The icon is used without a check, so pass a picture for every caption.
        tab->icon->layout.size = Vec2(52);
        tab->label->size = kLargeText;
    }
    return tabs;
}

kit::View<Image> showcase(const kit::Builder& parent, Picture picture, Color light) {
    const auto pool = parent.well().layered().pad(0).grow();
    // The glow comes first to lie behind the picture. The light's own alpha is replaced by 0.4.
    pool.image("ui/glow").color(light.with_alpha(0.4f));
    return pool.image(picture).pad(14);
}

kit::View<kit::ItemSlot> prize_slot(const kit::Builder& parent, float side, const PrizeLook& prize) {
    const auto slot = parent.item_slot({}, side).ghost();
    prize.draw_in(*slot);
    return slot;
}

GoalView goal_row(const kit::Builder& parent, std::string name, std::string_view title) {
    const auto row = parent.raised().across().gap(14).pad(12, 4).grow();
    const auto reward = prize_slot(row, 84);
    const auto middle = row.column(6).grow().centered();
    // Braces evaluate from left to right, so the title is created above the gauge and the button
    // comes last in the row. Creating these elsewhere in another order would change the layout.
    return {middle.label(title, 22).left(), middle.gauge(kGoodButton.lip), reward,
            row.button(std::move(name), {}).width(160)};
}

kit::View<Button> video_button(const kit::Builder& parent, std::string name, std::string_view text) {
    const auto button = parent.price_button(std::move(name), "ui/video", text).height(72);
    // The mark sits on the icon, not on the button, because it hides the object it is on; the
    // button itself has to stay.
    button->icon->object().add<VideoMark>();
    return button;
}

Fanfare fanfare(const kit::Builder& parent, std::string name, std::string_view title, float width) {
    const auto popup = kit::popup(parent, std::move(name), title, width);
    // With the close button hidden, the OK button is the one left to connect, and the caller must
    // do so.
    popup.close.hidden();
    const auto pool = popup.body.stack().pad(0, 44);
    // Cuts the turning rays off at the edge of the pool.
    pool->clips = true;
    pool.rays(300);
    return {popup.root, popup.title, pool.row().centered(), popup.body.label({}, kLargeText),
            popup.body.row().centered().main_button("ok", "확인").width(240)};
}

PrizePopUp Fanfare::with_one_prize() const {
    return {root, prize_slot(stage, 140), line};
}

std::vector<Ref<kit::ItemSlot>> Fanfare::with_prizes(int count) const {
    std::vector<Ref<kit::ItemSlot>> slots;
    // The stage is a row, so the slots stand side by side. A second call would add to them, and a
    // count of 0 gives an empty list.
    for (int i = 0; i < count; ++i) slots.push_back(prize_slot(stage, 112));
    return slots;
}

Alert alert(const kit::Builder& parent, std::string_view message, std::string_view title) {
    const auto dialog = kit::dialog(parent, "alert", title, message);
    return {dialog.root, dialog.message, dialog.buttons.centered().button("ok", "확인").width(240)};
}

}  // namespace shop_parts
