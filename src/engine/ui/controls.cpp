/*
 * Controls that turn presses, drags, wheel turns and typed keys into state and signals. Pointer
 * calls arrive through `take_press`, `hold`, `release` and the drag and wheel methods, while
 * `OnFrame` reads the keyboard for the focused field and moves a gliding scroll view. State
 * changes before the signal that reports it, so handlers read the new value.
 */
#include "engine/ui/controls.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/host/input.h"

namespace {
constexpr float kSink = 3;
constexpr float kKnobSide = 34, kTrackHeight = 16;
constexpr float kWheelSpeed = 14, kGlide = 0.93f;
}  // namespace

bool Button::take_press(Vec2) {
    down_ = true;
    pressed.emit();
    return true;
}

void Button::hold(Vec2, bool over) {
    if (std::exchange(down_, over) && !over) left.emit();
}

void Button::release(bool was_clicked) {
    down_ = false;
    // Read before the signals go out, for a handler of `released` or `clicked` may change
    // `interactable`.
    const bool taps = was_clicked && interactable;
    released.emit();
    if (was_clicked) clicked.emit();
    if (taps) tap();
}

Rect Button::inner_rect() {
    return Affine::moved({0, sunk() ? kSink : 0})(Image::inner_rect());
}

Color Button::tint() const {
    if (!shades) return Image::tint();
    if (!interactable) return Color{0.58f, 0.56f, 0.64f} * Image::tint();
    return Image::tint().shaded(sunk() ? 0.9f : 1);
}

Shape Button::drawn_shape() const {
    Shape look = shape;
    // The lip loses what `inner_rect` moves the content by: 5 becomes 2, and 2 becomes 0.
    if (sunk()) look.lip_height = std::max(0.0f, look.lip_height - kSink), look.gloss = 0;
    return look;
}

void Toggle::join(const std::shared_ptr<ToggleGroup>& group) {
    group_ = group;
    group->emplace_back(this);
}

void Toggle::show_state(bool on) {
    on_ = on;
    if (mark) mark->set_shown(on);
}

void Toggle::set_on(bool on) {
    if (on == on_) return;
    Ref<Toggle> ousted;
    // Looked up before this one is marked on, or the search could find this toggle itself. With A
    // on, turning B on marks B, then A goes off and emits, then B emits.
    if (on && group_) {
        const auto found = std::ranges::find_if(*group_, [](const Ref<Toggle>& other) { return other && other->on_; });
        if (found != group_->end()) ousted = *found;
    }
    show_state(on);
    if (ousted) ousted->set_on(false);
    changed.emit();
}

void Toggle::tap() {
    // In a group this always asks for on, so tapping the one that is on changes nothing, though
    // `tapped` still goes out.
    set_on(!on_ || group_);
    Button::tap();
}

void Slider::set_value(float value) {
    if (std::exchange(value_, std::clamp(value, 0.0f, 1.0f)) != value_) changed.emit();
}

Rect Slider::rail() const {
    // Shorter by one knob, so that the knob stays inside at both ends: a width of 234 gives a rail
    // of 200.
    return Rect::around(rect().center(), {rect().size().x - kKnobSide, kTrackHeight});
}

void Slider::draw(Painter& painter) {
    const Rect whole = rail();
    const float at = blend(whole.min.x, whole.max.x, value_);
    painter.shape(track, whole);
    painter.shape(filled, {whole.min, {at, whole.max.y}});
    painter.shape(knob, Rect::around({at, whole.center().y}, Vec2(kKnobSide)));
}

bool Slider::take_press(Vec2 point) {
    hold(point, true);
    return true;
}

void Slider::hold(Vec2 point, bool) {
    // On a rail of 200, a press 67 from the widget's left edge gives (67 - 17) / 200 = 0.25. The
    // floor of 1 prevents a division by zero when the widget is no wider than its knob.
    set_value((point.x - rail().min.x) / std::max(rail().size().x, 1.0f));
}

void Dropdown::set_options(std::vector<std::string> options) {
    options_ = std::move(options);
    if (value_ >= std::ssize(options_)) value_ = 0;
    if (label) label->set_text(options_.empty() ? "" : options_[value_]);
}

void Dropdown::set_value(int value) {
    // Without options the upper bound below would be -1, under the lower one, which `std::clamp`
    // does not allow.
    if (options_.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (std::exchange(value_, value) == value) return;
    if (label) label->set_text(options_[value]);
    changed.emit();
}

void InputField::set_text(std::string_view text) {
    // Decoded first, so that `max_length` counts code points and the cut cannot split one.
    std::u32string codes = decode_utf8(text);
    std::erase_if(codes, [](char32_t code) { return code < ' '; });
    const std::string kept = encode_utf8(codes.substr(0, max_length));
    const bool differs = std::exchange(text_, kept) != kept;
    redraw();
    if (differs) changed.emit();
}

void InputField::focus() {
    // The old field must blur while `focused_` still names it, or `blur` would return at once and
    // its unfinished syllable would pass to the new field.
    if (focused_) focused_->blur();
    focused_ = this;
    input().text_target = screen_rect();
}

// A syllable still being composed is part of what the player meant to write.
void InputField::blur() {
    if (!focused()) return;
    focused_ = {};
    input().text_target.reset();
    set_text(text_ + std::exchange(input().composition, {}));
}

void InputField::OnHide() {
    Button::OnHide();
    blur();
}

void InputField::OnFrame() {
    if (!focused()) return;
    std::u32string codes = decode_utf8(text_ + input().typed);
    const auto struck = [](std::string_view key) { return std::ranges::count(input().keys, key) > 0; };
    if (struck("Backspace") && input().composition.empty() && !codes.empty()) codes.pop_back();
    set_text(encode_utf8(codes));
    const bool entered = struck("Return") || struck("Keypad Enter");
    // `blur` comes before `submitted`, so the handler reads a text that includes the last
    // syllable.
    if (entered || struck("Escape") || (input().pressed && !screen_rect().contains(input().pointer))) blur();
    if (entered) submitted.emit();
}

void InputField::redraw() {
    const std::string shown = focused() ? text_ + input().composition : text_;
    if (label) label->set_text(masked ? std::string(decode_utf8(shown).size(), '*') : shown);
    if (hint) hint->set_shown(shown.empty());
}

void InputField::draw(Painter& painter) {
    outline.enabled = focused();
    Button::draw(painter);
    if (!focused() || !label || frame_count() % kFramesPerSecond >= kFramesPerSecond / 2) return;
    const Rect ink = label->ink_rect();
    // Before the hint, while there is nothing to follow, so that it does not strike through its first letter.
    const float left = text_.empty() && input().composition.empty() ? ink.max.x - 4 : ink.max.x + 2;
    painter.box({{left, ink.min.y}, {left + 2, ink.max.y}}, label->color);
}

float ScrollView::position() const {
    return wanted_position_.value_or(range_ > 0 ? offset_ / range_ : 0);
}

void ScrollView::set_position(float position) {
    wanted_position_ = std::clamp(position, 0.0f, 1.0f);
    velocity_ = 0;
}

Rect ScrollView::inner_rect() {
    Rect inner = Widget::inner_rect();
    const float length = axis() == 0 ? natural_width() : natural_height(rect().size().x);
    range_ = std::max(0.0f, length - rect().size()[axis()]);
    // The wish is spent here, once the range is known. With 1000 of content in a view of 400, the
    // range is 600, a wanted 0.5 becomes an offset of 300, and the box runs from -300 to 700.
    if (const auto wanted = std::exchange(wanted_position_, std::nullopt)) offset_ = *wanted * range_;
    offset_ = std::min(offset_, range_);
    inner.min[axis()] -= std::round(offset_);
    inner.max[axis()] += range_ - std::round(offset_);
    return inner;
}

void ScrollView::draw(Painter& painter) {
    if (range_ < 1) return;
    constexpr float kThickness = 5;
    // For that view the thumb is 400 * 400 / 1000 = 160 long, and starts at 120 when halfway.
    const float room = rect().size()[axis()], length = std::max(32.0f, room * room / (room + range_));
    Rect thumb{rect().max - kThickness, rect().max};
    thumb.min[axis()] = rect().min[axis()] + (room - length) * position();
    thumb.max[axis()] = thumb.min[axis()] + length;
    painter.box(thumb, bar, kThickness);
}

void ScrollView::scroll_by(float distance) {
    offset_ = std::clamp(offset_ + distance, 0.0f, range_);
}

bool ScrollView::take_drag() {
    velocity_ = 0;
    return dragging_ = scrollable;
}

void ScrollView::drag(Vec2 delta) {
    if (!scrollable) delta = {};
    scroll_by(-delta[axis()]);
    // This also runs while the finger rests, so the speed then halves each frame: 8 falls to 1 in
    // three, and little glide is left on release.
    velocity_ = blend(velocity_, -delta[axis()], 0.5f);
}

bool ScrollView::take_wheel(float notches) {
    if (scrollable) velocity_ = -notches * kWheelSpeed;
    return scrollable;
}

void ScrollView::OnFrame() {
    if (dragging_ || std::abs(velocity_) < 0.3f) return;
    scroll_by(velocity_);
    // One wheel notch starts at 14 and fades to about 196 pixels over 53 frames if nothing stops
    // it. A press anywhere ends the glide.
    velocity_ *= input().pressed ? 0 : kGlide;
}
