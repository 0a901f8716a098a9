/*
 * Lights chosen widgets, dims the rest and explains them in a bubble. Every late frame turns the
 * visible lit widgets into holes in canvas units and places the bubble and the hand by them;
 * drawing and tap handling then use those same holes, so what looks open is also what lets taps
 * through. Scr_TutoPointer adds the hand's bobbing and the bubble's entrance, and guide() puts the
 * parts together.
 */
#include "kit/guide.h"

#include "engine/core/time.h"
#include "engine/host/device.h"
#include "engine/ui/canvas.h"

void Scr_TutoPointer::OnCreate() {
    // The end is given relative to where the hand starts, and becomes the absolute target that
    // OnStart needs: from (0, 0), the default ends at (0, 14).
    m_Pointer_EndPos += Vec2(m_Pointer->object().position);
}

void Scr_TutoPointer::OnStart() {
    tween::move(m_Pointer->object(), Vec3(m_Pointer_EndPos, 0), m_PointerDuraition).loop(Tween::kForever, m_loopType);
}

void Scr_TutoPointer::OnShow() {
    m_Pointer->show();
    // Back to nothing on each showing, or the bubble would only pop in the first time.
    m_TalkPanel->scale = Vec2(0);
    tween::scale(*m_TalkPanel, 1, 0.5f).ease(Ease::OutBack);
}

void Scr_TutoPointer::OnHide() {
    m_Pointer->hide();
}

namespace kit {
namespace {

using namespace theme;

constexpr float kHandSide = 76;
constexpr Vec2 kFingertip{36.0f / 96, 6.0f / 96};
constexpr float kBubbleWidth = 640, kBubbleRoom = 230;
constexpr float kDragSeconds = 1.8f;

// What is left of `rects` around a hole.
std::vector<Rect> without(const std::vector<Rect>& rects, const Rect& hole) {
    std::vector<Rect> rest;
    for (const Rect& r : rects) {
        if (!r.overlaps(hole)) {
            rest.push_back(r);
            continue;
        }
        // Cutting the hole to the rectangle keeps the strips below from reaching outside it.
        const Rect h = hole.cut_to(r);
        // Full-width strips above and below, then the left and right pieces between them. A hole
        // from 40 to 60 both ways in a 100x100 square leaves two of 100x40 and two of 40x20. They
        // do not overlap, so no part is dimmed twice.
        rest.insert(rest.end(), {{r.min, {r.max.x, h.min.y}},
                                 {{r.min.x, h.max.y}, r.max},
                                 {{r.min.x, h.min.y}, {h.min.x, h.max.y}},
                                 {{h.max.x, h.min.y}, {r.max.x, h.max.y}}});
    }
    return rest;
}

}  // namespace

View<Button> Guide::add_button(std::string name, std::string_view text) {
    // The row is made hidden and takes up its place only once it has a button.
    actions->show();
    return Ui(*actions).main_button(std::move(name), text).pad(24, 6, 24, 12);
}

void Guide::OnLateFrame() {
    const float scale = canvas()->scale();
    // Widgets report screen pixels, while this guide lays out in canvas units: at scale 2, a width
    // of 1920 pixels is 960 units.
    const Affine to_canvas = Affine::scaled(Vec2(1 / scale));
    const Vec2 screen = device().screen_size / scale;
    // Rebuilt each frame, so the holes follow widgets that move, and vanish with those that are
    // hidden or gone.
    holes_.clear();
    for (const Ref<Widget>& widget : lit) {
        if (widget && widget->object().is_visible()) holes_.push_back(to_canvas(widget->screen_rect()));
    }
    place_bubble(screen);

    hand->set_shown(point_at || (!holes_.empty() && passes_taps));
    if (!hand->is_shown()) return;
    Vec2 tip = point_at ? to_canvas(point_at->screen_rect()).center() + Vec2(0, kPadding) : holes_.front().center();
    if (drag_to && !point_at) {
        // Runs from -0.25 to 1.25 every 1.8 seconds, which reaches past both ends of the drag. At
        // 0.9 seconds it is 0.5, halfway between the widgets.
        const float along = static_cast<float>(std::fmod(game_time(), kDragSeconds)) / kDragSeconds * 1.5f - 0.25f;
        tip = blend(tip, to_canvas(drag_to->screen_rect()).center(), along);
    }
    // Near the bottom edge the hand comes from above.
    const bool from_above = !drag_to && tip.y + kHandSide + kPadding > screen.y;
    hand->object().scale.y = from_above ? -1 : 1;
    // The pivot sits on the fingertip and is mirrored along with the picture: its height of 6/96
    // becomes 90/96.
    hand->layout.pivot = {kFingertip.x, from_above ? 1 - kFingertip.y : kFingertip.y};
    hand->layout.offset = tip - Vec2(0, from_above ? 18 : 0);
}

// Beside what is lit, on whichever side has room.
void Guide::place_bubble(Vec2 screen) {
    Layout& place = bubble->layout;
    place.pivot = kCenter;
    // The middle of the screen is the fallback, and stays when nothing is lit.
    place.offset = screen / 2.0f;
    if (holes_.empty()) return;
    Rect all = holes_.front();
    for (const Rect& hole : holes_) all = {glm::min(all.min, hole.min), glm::max(all.max, hole.max)};
    const float above = all.min.y, below = screen.y - all.max.y, margin = kBubbleWidth / 2 + kPadding;
    place.offset.x = std::clamp(all.center().x, margin, screen.x - margin);
    // Needs 230 for the bubble and 76 for the hand. On a screen 800 high with the light from 500
    // to 600, there is 500 above and 200 below, so the bubble's lower edge goes to 424.
    if (std::max(above, below) >= kBubbleRoom + kHandSide) {
        place.pivot.y = above > below ? 1 : 0;
        place.offset.y = above > below ? all.min.y - kHandSide : all.max.y + kHandSide;
    } else if (std::max(all.min.x, screen.x - all.max.x) >= 2 * margin) {
        // The pivot is still the centre here, so the margin holds half the bubble's width as well
        // as the padding.
        place.offset.x = all.min.x > screen.x - all.max.x ? all.min.x - margin : all.max.x + margin;
    } else {
        // With no side roomy enough, the bubble hugs the screen edge on the roomier side and may
        // cover part of what is lit.
        place.pivot.y = above > below ? 0 : 1;
        place.offset.y = above > below ? kGap : screen.y - kGap;
    }
}

void Guide::draw(Painter& painter) {
    std::vector<Rect> dimmed{rect()};
    // Each hole is cut from what the earlier ones left, so overlapping holes work too.
    for (const Rect& hole : holes_) dimmed = without(dimmed, hole);
    for (const Rect& part : dimmed) painter.box(part, kDim.with_alpha(0.55f));
    const float pulse = ping_pong(static_cast<float>(std::fmod(game_time(), 1) * 2));
    for (const Rect& hole : holes_) painter.ring(hole.grown(5), blend(kGold, colors::kWhite, pulse), 14, 7);
}

bool Guide::catches(Vec2 point) const {
    // A guide that passes no taps catches every point, even inside the holes.
    return !passes_taps || std::ranges::none_of(holes_, [&](const Rect& hole) { return hole.contains(point); });
}

View<Guide> guide(const Builder& parent, std::string name, std::string_view message, Ref<Widget> target) {
    // Made hidden, since showing it needs its parts.
    Object& object = parent.object().add_child(std::move(name));
    object.hide();
    const auto guide = View<Guide>(object.add<Guide>()).cover();
    if (target) guide->lit.push_back(target);

    const auto bubble = guide.box({kCard, 22, kInk, 4}).across().gap(kPadding).pad(20).at(kTopLeft).width(kBubbleWidth);
    bubble.icon("portrait/adel_p1", 96);
    const auto speech = bubble.column().grow().centered();
    guide->bubble = bubble;
    guide->message = speech.paragraph(message, 22).left();
    guide->actions = speech.row().justify(Align::End).hidden();
    const auto hand = guide.stack().at(kTopLeft).ghost();
    guide->hand = hand;

    auto& pointer = object.add<Scr_TutoPointer>();
    // The picture bobs inside `hand`, which the guide itself places every frame, so neither
    // movement overwrites the other.
    pointer.m_Pointer = hand.icon("ui/hand", kHandSide);
    pointer.m_TalkPanel = bubble;
    return guide;
}

}  // namespace kit
