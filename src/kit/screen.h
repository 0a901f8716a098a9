#pragma once

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "kit/ui.h"

namespace kit {

// An empty canvas. Orders are in theme::order.
View<Canvas> canvas(Scene& scene, std::string name, int order);

// A whole screen, which hides all behind it. Popups, blockers and guides go on `root`, after the body is filled.
struct Screen {
    View<Canvas> root;
    View<Text> title;
    Ui header;  // a row between the title and the close button, filled from the right
    View<Button> close;
    Ui body;  // a padded row of at most 1600x770, which fills a smaller window
};
Screen screen(Scene& scene, std::string_view title, Picture icon, int order = theme::order::kScreen);

// A window that dims and blocks what is behind it. It starts hidden: show `root`.
struct Popup {
    View<Button> root;  // the dimmed ground; a tap on it does nothing unless it is wired
    View<Image> window;
    View<Text> title;
    View<Button> close;  // wire it, or hide it
    Ui body;             // a column
};
// Without a height it is as tall as its content.
Popup popup(const Builder& parent, std::string name, std::string_view title, float width = 560, float height = kAuto);

// A popup with a message and a row for buttons. It has no close button.
struct Dialog : Popup {
    View<Text> message;
    Ui buttons;
};
Dialog dialog(const Builder& parent, std::string name, std::string_view title, std::string_view message = {});

// A short note over everything, which outlives scene changes and goes away by itself.
void toast(std::string_view text, float seconds = 2.5f);

}  // namespace kit
