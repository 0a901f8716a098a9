/*
 * Builds the common frames of the interface and hands back their parts for the caller to fill and
 * wire. Screens and toasts each make a canvas of their own, whereas a popup is added to a given
 * parent, and a dialog is a popup with a message and a button row.
 */
#include "kit/screen.h"

#include "engine/core/tween.h"

namespace kit {
namespace {

using namespace theme;

// Keeps a screen's content together on very wide and very tall windows.
class Body : public Widget {
protected:
    Rect inner_rect() override {
        constexpr Vec2 kLargest{1600, 770};
        // Centred and capped before the padding is taken off: an area of 1920x1000 is cut to
        // 1600x770, while one of 1200x700 keeps its size.
        return layout.padding.inside(Rect::around(rect().center(), glm::min(rect().size(), kLargest)));
    }
};

}  // namespace

View<Canvas> canvas(Scene& scene, std::string name, int order) {
    return View<Canvas>(scene.add_object(std::move(name)).add<Canvas>(order));
}

Screen screen(Scene& scene, std::string_view title, Picture icon, int order) {
    const auto root = canvas(scene, scene.name(), order);
    root->opaque = true;
    const auto frame = root.box({kScreen}).pad(0).gap(0);
    // The 4 taken off here are given back by the trim line below, so that both together are
    // kHeaderHeight tall.
    const auto bar = frame.box({kWell}).across().pad(kPadding, 0, 12, 0).gap(12).height(kHeaderHeight - 4);
    frame.box({kTrim}).height(4);
    bar.icon(icon, 48);
    return {root, bar.label(title, kTitleText).left(), bar.row().grow().justify(Align::End), bar.close_button(),
            frame.add<Body>().across().gap(kPadding).pad(kPadding).grow()};
}

Popup popup(const Builder& parent, std::string name, std::string_view title, float width, float height) {
    const auto root = parent.add<Button>(std::move(name)).hidden().look({kDim}).cover();
    root->shades = false;
    // A button, so that a tap on the window is not one on the ground.
    const auto window = root.tile({}, kPopupShape).at(kCenter).size(width, height).pad(3).gap(0);
    window->shades = false;
    window.object().add<PopIn>();
    const auto bar = window.box({kWell, 19}).layered().height(kHeaderHeight - 2).pad(80, 0);
    return {root, window, bar.label(title, 26).color(kGold), bar.close_button().at(kRight, {-7, 0}),
            window.column(12).pad(20, kPadding, 20, 20).grow()};
}

Dialog dialog(const Builder& parent, std::string name, std::string_view title, std::string_view message) {
    const Popup frame = popup(parent, std::move(name), title, 600);
    // Hidden rather than left out, so that `close` still refers to a real button.
    frame.close.hidden();
    return {frame, frame.body.paragraph(message, 22).pad(0, 22), frame.body.row()};
}

void toast(std::string_view text, float seconds) {
    // Remembers the last toast across calls, so that a new one replaces it instead of lying on
    // top. It is tested before use because that toast may have gone by itself.
    static Ref<Object> showing;
    if (showing) showing->destroy();
    // Belongs to the kept scene, which is what lets the note outlive a scene change.
    const auto root = canvas(scenes::kept(), "toast", order::kOverlay + 1).ghost();
    showing = root;
    const auto note = root.box({kWell, 22, kTrim, 3}).at(kTop, {0, 110}).pad(32, 18);
    note.label(text, 22);
    note.object().add<PopIn>();
    showing->destroy(seconds);
}

}  // namespace kit
