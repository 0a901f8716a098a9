/*
 * Sets up services in one scene: data, sound, effects for touches and a frame-time label. Touch
 * effects have a camera of their own, and the controllers get plain functions that build an effect
 * on the object passed to them.
 */
#include "frame/scenes/services.h"

#include "engine/core/text.h"
#include "frame/canvas_fit.h"
#include "frame/data.h"
#include "frame/developer.h"
#include "frame/screen_effects.h"
#include "frame/sound.h"
#include "kit/screen.h"

namespace {

constexpr int kTouchLayer = 1;

void ripples(Object& effect) {
    auto& controller = effect.add<AnimationController>();
    // Two rings of the same kind, the second starting 0.1 s after the first.
    for (const float delay : {0.0f, 0.1f})
        controller.animations.push_back({effect.add_child().add<Skeleton>("fx/tap_ripple"), delay});
}

void sparks(Object& effect) {
    constexpr int kPages = 4;
    effect.add<Sprite>();
    auto& book = effect.add<Animation_seq>();
    // Pages are numbered from 1, giving fx/tap_spark_1 to fx/tap_spark_4.
    for (int page = 1; page <= kPages; ++page) book.frames.emplace_back(fmt::format("fx/tap_spark_{}", page));
    // The object lives for one run of its pages: their number divided by the pages per second.
    effect.destroy(kPages / book.fps);
}

void star(Object& object) {
    object.scale = Vec2(0);  // until it has drawn its size
    object.add<Sprite>("ui/sparkle");
    object.add<Star>().colors = {theme::kGold, theme::kExperience, theme::kCard, theme::kHitPoints};
}

void build_touch_effects(Scene& scene) {
    Object& touch = scene.add_object("touch");
    touch.layer = kTouchLayer;
    auto& camera = touch.add<Camera>();
    // Must equal the object's layer above, so that this camera draws the touch effects.
    camera.layer = kTouchLayer;
    camera.order = theme::order::kEffects;
    auto& trail = touch.add<MouseEffect>();
    trail.camera = camera;
    trail.starPrefab = star;
    auto& taps = touch.add<ClickController>();
    taps.camera = camera;
    taps.effects = {ripples, sparks};
}

void build_frame_display(Scene& scene) {
    const auto canvas = kit::canvas(scene, "frame_time", theme::order::kEffects).ghost();
    canvas.object().add<CanvasManager>();
    // The text size is 2% of the design height: 1000 would give 20.
    const auto label = canvas.label({}, Canvas::kDesignSize.y * 2 / 100).at(kit::kTopLeft).color({0, 0, 0.5f});
    label->outline = colors::kWhite;
    canvas.object().add<Frame>().m_Label = label;
}

}  // namespace

void build_frame_services(Scene& scene) {
    scene.add<Scr_Data>();
    scene.add<Scr_Sound>();
    build_touch_effects(scene);
    build_frame_display(scene);
}
