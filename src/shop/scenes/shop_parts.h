#pragma once

#include "frame/model/scene_name.h"
#include "kit/screen.h"
#include "shop/goal_view.h"
#include "shop/prize_view.h"

class UI_Assets;

// What the screens of the shops and events are built from.
namespace shop_parts {

// A screen that opens over the main scene, with its own asset bar and a close button that saves.
struct Screen : kit::Screen {
    UI_Assets& assets;
};
Screen screen(Scene& scene, Scene_Name name, std::string_view title, Picture icon);

// Puts a picture behind the screen's body.
void set_backdrop(const kit::Screen& screen, Picture picture);
// A panel that lets such a picture shine through.
kit::View<Image> glass_panel(const kit::Builder& parent);

// A panel of tabs down the left side of a screen. They are named "tabs".
kit::View<kit::Tabs> side_tabs(const kit::Builder& parent, const std::vector<std::string>& captions,
                               const std::vector<Picture>& icons);

// A picture in a pool of light. It grows; the picture is returned, and its parent is the pool.
kit::View<Image> showcase(const kit::Builder& parent, Picture picture, Color light = theme::kGold);
// A slot that only shows a prize, and takes no taps.
kit::View<kit::ItemSlot> prize_slot(const kit::Builder& parent, float side, const PrizeLook& prize = {});

// A strip of a reward, a title over a gauge, and a claim button of the given name.
GoalView goal_row(const kit::Builder& parent, std::string name, std::string_view title = {});

// The main button of an event that is played for a video.
kit::View<Button> video_button(const kit::Builder& parent, std::string name, std::string_view text);

// A popup that shows something off in front of turning rays. All that it can do is be closed.
struct Fanfare {
    kit::View<Button> root;
    kit::View<Text> title;
    kit::Ui stage;  // a row
    kit::View<Text> line;
    kit::View<Button> ok;

    // For a stage with one slot on it.
    PrizePopUp with_one_prize() const;
    std::vector<Ref<kit::ItemSlot>> with_prizes(int count) const;
};
Fanfare fanfare(const kit::Builder& parent, std::string name, std::string_view title, float width = 560);

struct Alert {
    kit::View<Button> root;
    kit::View<Text> message;
    kit::View<Button> ok;
};
Alert alert(const kit::Builder& parent, std::string_view message = {}, std::string_view title = "알림");

}  // namespace shop_parts
