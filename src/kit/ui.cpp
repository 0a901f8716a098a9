/*
 * Builds the game's widgets out of engine ones: a call adds a child object under the builder's
 * own, sets its layout and shape, and returns a View for further chaining. Composite widgets also
 * get Refs to their inner parts stored in their fields, through which their own methods later
 * write. Texts and dividers choose colours from the nearest filled ground at the moment they are
 * added, so a ground needs its shape before its children. A later layout call overwrites an
 * earlier one, which lets callers adjust these presets.
 */
#include "kit/ui.h"

#include "engine/host/device.h"
#include "kit/screen.h"

namespace kit {
namespace {

using namespace theme;

// An item slot gets this many star icons up front, and set_stars() just shows or hides them, so a
// higher count still shows five.
constexpr int kMostStars = 5;

// The lip takes up the bottom edge, so its height is added to the lower padding and the content
// centres on the face above it: a lip of 6 gives 6 above and 12 below.
template <class T>
View<T> with_shape(View<T> view, const Shape& shape) {
    return view.look(shape).pad(12, 6, 12, 6 + shape.lip_height);
}

// The radius also chooses the mark. The box is 38 wide, so 19 rounds it to a full circle and gets
// a gold dot, while a smaller radius, such as 10, gets a check icon. The mark starts hidden, and
// both it and the label are handed to the toggle.
View<Toggle> check_row(View<Toggle> toggle, std::string_view text, float radius) {
    toggle.across().gap(kGap).height(kControl);
    const auto box = toggle.add<Image>().look({kWell, radius, kRaised, 3}).size(38, 38);
    toggle->label = toggle.label(text).left();
    toggle->mark = (radius < 19 ? box.icon("ui/check", 34) : box.add<Image>().look({kGold, 20}).size(20, 20)).hidden();
    return toggle;
}

// The wide padding of 10 lies on the bar's side: at the bottom for a row, on the right for a
// column or a grid.
View<ScrollView> scrolling(View<ScrollView> view, Flow flow, float gap) {
    view->layout.flow = flow;
    view->bar = kMuted.with_alpha(0.55f);
    // Room for the bar, and for the outline of a chosen child.
    return view.gap(gap).grow().pad(5, 5, flow == Flow::Row ? 5 : 10, flow == Flow::Row ? 10 : 5);
}

// The list lies on a canvas of its own, so that nothing clips it, and goes away with the dropdown's scene.
void open_list(Dropdown& dropdown) {
    const Ui canvas = kit::canvas(dropdown.object().scene(), "dropdown", order::kOverlay);
    // Destroying the canvas takes the dismiss button and the whole list with it.
    const auto close = [sheet = Ref<Object>(canvas)] { sheet->destroy(); };
    // Added before the list, so it lies beneath it and gets the taps that miss the options.
    canvas.add<Button>("dismiss").on_tap(close);

    // The screen rectangle is in pixels, and dividing by the canvas scale turns it into layout
    // units: at a scale of 2, a left edge at pixel 300 becomes 150.
    const Rect field = Affine::scaled(Vec2(1 / dropdown.canvas()->scale()))(dropdown.screen_rect());
    const float screen_height = device().screen_size.y / dropdown.canvas()->scale();
    const auto count = static_cast<float>(dropdown.options().size());
    // For n options: n controls, n - 1 gaps of 4, 12 for the popup's padding and 10 for the scroll
    // view's, which comes to n * 60 + 18. Three options need 198. A longer list is capped to leave
    // a gap at both screen edges, and scrolls.
    const float height = std::min(count * (kControl + 4) + 18, screen_height - 2 * kGap);
    // The list hangs from the field's lower edge, but moves up where it would run off the screen.
    // With a screen height of 700 and a list of 198, its top is at most 492, so it may cover the
    // field.
    const Vec2 corner(field.min.x, std::min(field.max.y, screen_height - height - kGap));
    const auto list = canvas.box(kPopupShape).pad(6).at(kTopLeft, corner).size(field.size().x, height).scroll_column(4);
    for (int i = 0; i < std::ssize(dropdown.options()); ++i) {
        // Handlers run in the order given, so the value is set before close destroys the canvas
        // that holds this button.
        list.button(std::to_string(i), dropdown.options()[i], i == dropdown.value() ? kRaisedShape : kWellShape)
            .height(kControl)
            .on_tap(dropdown, &Dropdown::set_value, i)
            .on_tap(close);
    }
}

}  // namespace

// Walks up from the builder's own widget to the first image whose fill is not fully clear, and
// that one alone decides. Plain rows and clear boxes are passed over, so a label in a row on a
// card still counts as on the card. Stripes count as card, since stat_row() lays them there.
// Without any filled ground the answer is false.
bool Builder::on_card() const {
    for (const Widget* widget = Widget::of(*object_); widget; widget = widget->parent()) {
        const auto* image = dynamic_cast<const Image*>(widget);
        if (image && image->shape.fill.a > 0) return image->shape.fill == kCard || image->shape.fill == kStripe;
    }
    return false;
}

Ui Builder::row(float gap) const {
    return stack().across().gap(gap);
}

Ui Builder::column(float gap) const {
    return stack().down().gap(gap);
}

Ui Builder::stack() const {
    return add<Widget>();
}

// The whole layout is replaced, so sizes or padding must be set on the returned view, after this.
Ui Builder::grid(int columns, Vec2 cell, float gap) const {
    const Ui grid = stack();
    grid->layout = {.flow = Flow::Grid, .gap = gap, .columns = columns, .cell = cell};
    return grid;
}

Ui Builder::spacer() const {
    return stack().grow();
}

View<ScrollView> Builder::scroll_column(float gap) const {
    return scrolling(add<ScrollView>(), Flow::Column, gap);
}

View<ScrollView> Builder::scroll_row(float gap) const {
    return scrolling(add<ScrollView>(), Flow::Row, gap);
}

View<ScrollView> Builder::scroll_grid(int columns, Vec2 cell, float gap) const {
    const auto view = scrolling(add<ScrollView>(), Flow::Grid, gap);
    view->layout.columns = columns;
    view->layout.cell = cell;
    return view;
}

View<Image> Builder::box(const Shape& shape) const {
    return add<Image>().look(shape).down().gap(kGap).pad(kGap);
}

View<Image> Builder::panel() const {
    return box(kPanelShape).pad(kPadding);
}

View<Image> Builder::raised() const {
    return box(kRaisedShape);
}

View<Image> Builder::well() const {
    return box(kWellShape);
}

View<Image> Builder::card() const {
    return box(kCardShape).gap(0).pad(12);
}

View<Image> Builder::divider() const {
    return add<Image>().look({on_card() ? kTrim : kRaised, 1}).height(2);
}

// On a card the text itself turns to ink; elsewhere it keeps its default colour and gets an ink
// outline instead. The choice is made once, so a ground that changes its shape later does not
// recolour it.
View<Text> Builder::label(std::string_view text, float size) const {
    const auto label = add<Text>();
    label->set_text(text);
    label->size = size;
    (on_card() ? label->color : label->outline) = kInk;
    return label;
}

View<Text> Builder::heading(std::string_view text) const {
    return label(text, kLargeText).color(on_card() ? kInk : kGold);
}

View<Text> Builder::note(std::string_view text) const {
    const auto note = label(text, kSmallText).color(on_card() ? kCardMuted : kMuted);
    // On dark ground label() has just set an ink outline, which is taken off again here.
    note->outline = colors::kClear;
    return note;
}

View<Text> Builder::paragraph(std::string_view text, float size) const {
    const auto paragraph = label(text, size);
    paragraph->wraps = true;
    return paragraph;
}

View<Text> Builder::stat_row(std::string_view caption, Picture picture) const {
    // Counted before the line is added: the first child of a list sees 0 and stays clear, the
    // second sees 1 and is striped. Any other child of the parent, such as a heading, shifts the
    // pattern.
    const bool striped = object().child_count() % 2 == 1;
    const Color stripe = on_card() ? kStripe : kRaised.with_alpha(0.35f);
    const auto line = box({striped ? stripe : colors::kClear, 8}).across().pad(12, 5);
    if (picture) line.icon(picture, 28);
    // The caption must be added before the value, because caption_of() takes the first text in the
    // row.
    line.label(caption).left().color(on_card() ? kCardMuted : kMuted);
    return line.label().right().grow();
}

View<Image> Builder::icon(Picture picture, float side) const {
    return image(picture).size(side, side);
}

View<Image> Builder::image(Picture picture) const {
    const auto image = add<Image>();
    image->picture = picture;
    return image;
}

View<Image> Builder::backdrop(Picture picture) const {
    // Two different covers: the layout stretches the widget over its parent, and the fit below
    // governs the picture within the widget.
    const auto backdrop = image(picture).cover();
    backdrop->fit = Image::Fit::Cover;
    return backdrop;
}

View<Image> Builder::rays(float side) const {
    const auto rays = icon("ui/rays", side).at(kCenter).color(kGold.with_alpha(0.55f)).ghost();
    rays.object().add<Spin>(-24.0f);
    return rays;
}

View<Figure> Builder::figure(std::string_view model, std::string_view skin) const {
    const auto figure = add<Figure>();
    Object& stand = figure.object().add_child("model");
    stand.add<Sprite>("ui/shadow", -1);
    // set_model() works through this Ref, so it has to be filled first.
    figure->skeleton = stand.add<Skeleton>();
    figure->set_model(model, skin);
    return figure;
}

View<Gauge> Builder::gauge(Color color, float height) const {
    const auto gauge = add<Gauge>().look({kWell, height, kInk, 2}).height(height);
    // The padded stack insets the bar by 3, which keeps it within the gauge's outline.
    gauge->bar = gauge.stack().pad(3).add<Image>().look({.fill = color, .radius = height, .gloss = 0.35f});
    gauge->bar->fill = 0;
    // Added after the bar, so that it lies over it. The text size follows the height within 16 to
    // 20: a height of 28 gives 18.
    gauge->label = gauge.label({}, std::clamp(height - 10, kSmallText, kBodyText)).pad(8, 0);
    return gauge;
}

View<PriceTag> Builder::price_tag(Picture currency, std::string_view text) const {
    const auto tag = add<PriceTag>().look(kPillShape).across().gap(6).pad(4, 0, 14, 0).height(40);
    tag->icon = tag.icon(currency, 34);
    tag->label = tag.label(text).right().grow();
    return tag;
}

// Sizes are shares of the side, so a slot scales as a whole. At 92 the texts would be 15.6 and are
// raised to 16, and five stars of 17, overlapping slightly, take about 78.
View<ItemSlot> Builder::item_slot(std::string name, float side) const {
    const auto slot = add<ItemSlot>(std::move(name)).size(side, side).pad(side * 0.11f);
    slot.look(kWellShape);
    slot->icon = slot.image();
    const float text_size = std::max(kSmallText, side * 0.17f);
    // Spans the slot's full width and aligns right, so longer text extends leftwards from the
    // corner.
    slot->level = slot.label({}, text_size).at(kTopRight, {0, 3}).span(1, kAuto).pad(6, 0).right();
    slot->amount = slot.label({}, text_size).at(kBottomRight, {0, -3}).span(1, kAuto).pad(6, 0).right();
    const auto stars = slot.row(-side * 0.02f).at(kBottom, {0, -4});
    for (int i = 0; i < kMostStars; ++i) stars.icon("ui/star", std::round(side * 0.19f));
    slot->stars = stars;
    slot->lock = slot.icon("ui/lock", side * 0.28f).at(kTopLeft, {4, 4});
    const auto badge = slot.box({kDim.with_alpha(0.6f), 14, kGold, 3}).cover().layered().pad(6);
    slot->badge = badge;
    slot->badge_text = badge.label({}, side * 0.3f).color(kGold);
    // Must come last, since it writes through the Refs filled above. It also hides the stars, lock
    // and badge.
    slot->clear();
    return slot;
}

View<Button> Builder::button(std::string name, std::string_view text, const Shape& shape) const {
    const auto button =
        with_shape(add<Button>(std::move(name)), shape).across().gap(6).centered().height(kButtonHeight);
    button->label = button.label(text, 22).pad(6, 0);
    return button;
}

View<Button> Builder::main_button(std::string name, std::string_view text) const {
    return button(std::move(name), text, kMainButton);
}

View<Button> Builder::danger_button(std::string name, std::string_view text) const {
    return button(std::move(name), text, kDangerButton);
}

View<Button> Builder::price_button(std::string name, Picture currency, std::string_view text,
                                   const Shape& shape) const {
    const auto price = button(std::move(name), text, shape).gap(0);
    price->icon = price.icon(currency, 36);
    // button() has already added the caption, so the icon is moved to the front of the row.
    price->icon->object().set_sibling_index(0);
    return price;
}

View<Button> Builder::icon_button(std::string name, Picture picture, const Shape& shape) const {
    const auto button =
        add<Button>(std::move(name)).look(shape).size(kControl, kControl).pad(9, 7, 9, 7 + shape.lip_height);
    button->icon = button.image(picture);
    return button;
}

View<Button> Builder::menu_button(std::string name, Picture picture, std::string_view text) const {
    const auto button = add<Button>(std::move(name)).look(kPlainButton).down().pad(5, 7, 5, 8).gap(-4).size(80, 84);
    button->icon = button.image(picture).grow();
    button->label = button.label(text, 17);
    return button;
}

View<Button> Builder::close_button(std::string name) const {
    return icon_button(std::move(name), "ui/close", kDangerButton).size(64, kControl);
}

View<Button> Builder::tile(std::string name, const Shape& shape) const {
    return add<Button>(std::move(name)).look(shape).down().gap(6).pad(kGap, kGap, kGap, kGap + shape.lip_height);
}

View<Toggle> Builder::toggle(std::string name, std::string_view text) const {
    return check_row(add<Toggle>(std::move(name)), text, 10);
}

View<Toggle> Builder::radio(std::string name, std::string_view text, const std::shared_ptr<ToggleGroup>& group) const {
    // 19 makes check_row() draw a circle with a dot.
    const auto radio = check_row(add<Toggle>(std::move(name)), text, 19);
    radio->join(group);
    return radio;
}

View<Slider> Builder::slider(std::string name) const {
    const auto slider = add<Slider>(std::move(name)).height(kControl);
    slider->track = {kWell, 8, kInk, 2};
    slider->filled = {kTimer, 8, kInk, 2};
    slider->knob = {kCard, 17, kInk, 3};
    return slider;
}

View<Dropdown> Builder::dropdown(std::string name, std::vector<std::string> options) const {
    const auto dropdown = with_shape(add<Dropdown>(std::move(name)), kPlainButton).across().gap(6).height(kControl);
    dropdown->label = dropdown.label().grow();
    dropdown->icon = dropdown.icon("ui/arrow_down", 26);
    dropdown->set_options(std::move(options));
    // The list is built anew at each tap, from the options and value of that moment.
    return dropdown.on_tap([self = Ref<Dropdown>(dropdown)] { open_list(*self); });
}

View<InputField> Builder::input(std::string name, std::string_view hint) const {
    // The card shape comes first, so that label() finds a card and makes the typed text dark.
    const auto field = add<InputField>(std::move(name)).look(kCardShape).pad(kPadding, 6).height(kControl);
    field->outline = {false, kGold, 3};
    field->hint = field.label(hint).left().color(kCardMuted.with_alpha(0.7f));
    field->label = field.label().left().literal();
    return field;
}

View<Tabs> Builder::tabs(std::string name, const std::vector<std::string>& captions,
                         const std::vector<Picture>& icons) const {
    const auto tabs = add<Tabs>(std::move(name)).across().gap(6);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // With icons there must be one for each caption, as at() throws when they run out; surplus
        // icons are ignored.
        const auto tab = icons.empty() ? tabs.button(std::to_string(i), captions[i], kWellShape)
                                       : tabs.price_button(std::to_string(i), icons.at(i), captions[i], kWellShape);
        tab.grow().pad(6, 4).height(kControl)->label->size = kBodyText;
        tabs->buttons.push_back(tab);
    }
    // No pages exist yet, so this lights a button only. Pages added later keep their visibility
    // until select() runs again.
    tabs->select(0);
    return tabs;
}

View<Image> Builder::badge() const {
    return add<Image>("badge")
        .look({Color::hex(0xFF3B4E), 11, kInk, 2})
        .size(22, 22)
        .at(kTopRight, {5, -5})
        .ghost()
        .hidden();
}

View<Image> Builder::blocker() const {
    return add<Image>("blocker").cover().hidden();
}

View<Text> Builder::lock_cover(std::string_view text) const {
    // A button of its own, so that a press never reaches the one that it covers.
    const auto cover = tile("lock", {kWell.with_alpha(0.86f), 14}).cover().centered().gap(0).pad(4);
    cover.icon("ui/lock", 30);
    return cover.label(text, kSmallText);
}

}  // namespace kit
