#pragma once

#include "kit/theme.h"
#include "kit/widgets.h"

namespace kit {

template <class T>
class View;
using Ui = View<Widget>;

// Points of a parent, for View::at.
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

// Adds children to a widget, in the game's look. Each call returns a View of the new child.
// Controls take a name, by which playtest scripts find them.
class Builder {
public:
    // Containers, with no look of their own.
    Ui row(float gap = theme::kGap) const;
    Ui column(float gap = theme::kGap) const;
    Ui stack() const;
    Ui grid(int columns, Vec2 cell = Vec2(kAuto), float gap = theme::kGap) const;
    // Takes up the room that is left.
    Ui spacer() const;
    // These grow.
    View<ScrollView> scroll_column(float gap = theme::kGap) const;
    View<ScrollView> scroll_row(float gap = theme::kGap) const;
    View<ScrollView> scroll_grid(int columns, Vec2 cell = Vec2(kAuto), float gap = theme::kGap) const;

    // Padded columns with a ground; `.across()` makes one a row. Texts on a card are dark.
    View<Image> box(const Shape& shape) const;
    View<Image> panel() const;
    View<Image> raised() const;
    View<Image> well() const;
    View<Image> card() const;
    View<Image> divider() const;

    // Centred, on one line, shrinking to fit.
    View<Text> label(std::string_view text = {}, float size = theme::kBodyText) const;
    View<Text> heading(std::string_view text = {}) const;
    View<Text> note(std::string_view text = {}) const;                                      // small and muted
    View<Text> paragraph(std::string_view text = {}, float size = theme::kBodyText) const;  // wraps
    // A line of a list of figures, every other one striped. Returns the value.
    View<Text> stat_row(std::string_view caption, Picture icon = {}) const;

    View<Image> icon(Picture picture, float side) const;
    View<Image> image(Picture picture = {}) const;  // as large as the layout makes it
    View<Image> backdrop(Picture picture) const;    // covers the parent
    View<Image> rays(float side) const;             // turning light, pinned to the parent's centre
    View<Figure> figure(std::string_view model = {}, std::string_view skin = {}) const;
    View<Gauge> gauge(Color color, float height = 28) const;
    View<PriceTag> price_tag(Picture currency, std::string_view text = {}) const;
    View<ItemSlot> item_slot(std::string name, float side = theme::kSlot) const;

    // One main button to a screen.
    View<Button> button(std::string name, std::string_view text, const Shape& shape = theme::kOtherButton) const;
    View<Button> main_button(std::string name, std::string_view text) const;
    View<Button> danger_button(std::string name, std::string_view text) const;
    // A row of a currency's icon and a text.
    View<Button> price_button(std::string name, Picture currency, std::string_view text = {},
                              const Shape& shape = theme::kMainButton) const;
    View<Button> icon_button(std::string name, Picture icon, const Shape& shape = theme::kPlainButton) const;
    View<Button> menu_button(std::string name, Picture icon, std::string_view text) const;  // icon over caption
    View<Button> close_button(std::string name = "close") const;
    View<Button> tile(std::string name, const Shape& shape = theme::kRaisedShape) const;  // a column to fill
    View<Toggle> toggle(std::string name, std::string_view text) const;
    View<Toggle> radio(std::string name, std::string_view text, const std::shared_ptr<ToggleGroup>& group) const;
    View<Slider> slider(std::string name) const;
    View<Dropdown> dropdown(std::string name, std::vector<std::string> options = {}) const;
    View<InputField> input(std::string name, std::string_view hint) const;
    // Its buttons are named "0", "1"...; `.down()` stacks them. The first is selected.
    View<Tabs> tabs(std::string name, const std::vector<std::string>& captions,
                    const std::vector<Picture>& icons = {}) const;

    // These lie over the parent's other children, and start hidden.
    View<Image> badge() const;    // a red dot on the top right corner
    View<Image> blocker() const;  // clear, and swallows every tap
    // A dark cover with a padlock, which swallows taps. Returns its text, whose parent is the cover. Starts shown.
    View<Text> lock_cover(std::string_view text = {}) const;

    // A child of any widget class.
    template <class T>
    View<T> add(std::string name = {}) const;

    Object& object() const { return *object_; }
    operator Ref<Object>() const { return object_; }

protected:
    explicit Builder(Object& object) : object_(object) {}

private:
    bool on_card() const;

    Ref<Object> object_;
};

// A handle on a widget, for laying it out and wiring it. It converts to a Ref to the widget, or to its object.
template <class T>
class View : public Builder {
public:
    explicit View(T& widget) : Builder(widget.object()), widget_(widget) {}
    template <std::derived_from<T> U>
    View(const View<U>& other) : View(*other) {}

    T* operator->() const { return &*widget_; }
    T& operator*() const { return *widget_; }
    template <class U>
    requires std::derived_from<T, U>
    operator Ref<U>() const { return widget_; }

    // clang-format off
    View named(std::string name) const { object().name = std::move(name); return *this; }
    View hidden() const { object().hide(); return *this; }
    View ghost() const { widget_->ghost = true; return *this; }

    View size(float width, float height) const { layout().size = {width, height}; return *this; }
    View width(float width) const { layout().size.x = width; return *this; }
    View height(float height) const { layout().size.y = height; return *this; }
    View grow(float share = 1) const { layout().grow = share; return *this; }
    // Out of the flow, with its own `point` on the same point of the parent, and then moved by `offset`.
    View at(Vec2 point, Vec2 offset = {}) const { return pin(point, point, offset); }
    View pin(Vec2 anchor, Vec2 pivot, Vec2 offset = {}) const {
        layout().anchor = anchor; layout().pivot = pivot; layout().offset = offset; return *this;
    }
    // For a pinned widget: its size as a share of the parent's, or kAuto.
    View span(float width, float height) const { layout().span = {width, height}; return *this; }
    View cover() const { return at(kCenter).span(1, 1); }

    View across() const { layout().flow = Flow::Row; return *this; }
    View down() const { layout().flow = Flow::Column; return *this; }
    View layered() const { layout().flow = Flow::Stack; return *this; }
    View gap(float gap) const { layout().gap = gap; return *this; }
    View pad(float all) const { return pad(all, all); }
    View pad(float sides, float ends) const { return pad(sides, ends, sides, ends); }
    View pad(float left, float top, float right, float bottom) const {
        layout().padding = {left, top, right, bottom}; return *this;
    }
    View align(Align across_flow) const { layout().align = across_flow; return *this; }
    View justify(Align along_flow) const { layout().justify = along_flow; return *this; }
    View centered() const { return justify(Align::Center); }

    // Texts and images.
    View color(Color color) const { widget_->color = color; return *this; }
    View look(const Shape& shape) const { widget_->shape = shape; return *this; }
    View left() const { widget_->align.x = 0; return *this; }
    View right() const { widget_->align.x = 1; return *this; }
    View top() const { widget_->align.y = 0; return *this; }
    View literal() const { widget_->literal = true; return *this; }

    // (component, &Class::Method, arguments...) or (function). Handlers run in the order given.
    template <class... Handler>
    View on_tap(Handler&&... handler) const { widget_->tapped.connect(std::forward<Handler>(handler)...); return *this; }
    template <class... Handler>
    View on_change(Handler&&... handler) const { widget_->changed.connect(std::forward<Handler>(handler)...); return *this; }
    // clang-format on

private:
    Layout& layout() const { return widget_->layout; }

    Ref<T> widget_;
};

// The caption of the stat row that holds this value.
inline Ref<Text> caption_of(const Text& value) {
    return value.parent()->object().find_all<Text>().front();
}

template <class T>
View<T> Builder::add(std::string name) const {
    return View<T>(object_->add_child(std::move(name)).template add<T>());
}

}  // namespace kit
