/*
 * Draws the world as a camera sees it and converts between window and world points. draw_world
 * walks the object trees into a flat list with finished transforms, sorts it, and then draws, so
 * depth order does not depend on parentage. Both conversions and the drawing share one projection,
 * so they agree.
 */
#include "engine/gfx/camera.h"

#include "engine/core/scene.h"
#include "engine/host/device.h"
#include "engine/ui/widget.h"

namespace {

struct Placed {
    const Drawable* drawable;
    Affine transform;
    float z;
};

void collect(const Object& parent, const Affine& above, float z, bool in_layer, int layer,
             std::vector<Placed>& placed) {
    for (const auto& object : parent.children()) {
        // A hidden object or a widget takes its whole subtree out.
        if (!object->is_visible() || Widget::of(*object)) continue;
        const Affine transform = above * object->local_transform();
        // Layer 0 inherits from the parent: a child of layer 0 under an object of layer 2 is drawn
        // by a camera of layer 2.
        const bool drawn = object->layer == 0 ? in_layer : object->layer == layer;
        for (const auto& component : object->components()) {
            const auto* drawable = drawn ? dynamic_cast<const Drawable*>(component.get()) : nullptr;
            if (drawable && drawable->enabled()) placed.push_back({drawable, transform, z + object->position.z});
        }
        collect(*object, transform, z + object->position.z, drawn, layer, placed);
    }
}

}  // namespace

void draw_world(Painter& painter, const std::vector<const Object*>& roots, const Affine& to_painter, int layer) {
    const Affine outer = painter.transform;
    const float outer_scale = painter.lasting_scale;
    std::vector<Placed> placed;
    for (const Object* root : roots) collect(*root, outer * to_painter, 0, layer == 0, layer, placed);
    // Lower orders come first, then larger z, so smaller z ends up in front; ties keep the order
    // of the trees.
    std::ranges::stable_sort(placed, {}, [](const Placed& p) { return std::pair(p.drawable->order, -p.z); });

    // Rounded, so that a zooming camera needs few rasterisations.
    painter.lasting_scale *= std::max(1.0f, std::round(to_painter.stretch() / kPixelsPerUnit * 16)) / 16;
    for (const Placed& next : placed) {
        // Drawables work in pixels with y down, the world in units with y up.
        painter.transform = next.transform * Affine::scaled(Vec2(1, -1) / kPixelsPerUnit);
        next.drawable->draw(painter);
    }
    painter.transform = outer;
    painter.lasting_scale = outer_scale;
}

Ref<Camera> Camera::main() {
    const auto found = std::ranges::find_if(instances(), [](Camera* c) { return c->fills_window && c->layer == 0; });
    return found == instances().end() ? nullptr : *found;
}

Affine Camera::projection(const Rect& view) const {
    // A view 1080 pixels high with size 5.4 gives 100 pixels a unit.
    const float scale = view.size().y / (2 * size);
    return Affine::of(view.center(), 0, {scale, -scale}) * Affine::moved(-object().world_position());
}

Vec2 Camera::to_screen(Vec2 world) const {
    return projection({{}, device().screen_size})(world);
}

Vec2 Camera::to_world(Vec2 screen) const {
    return projection({{}, device().screen_size}).inverse()(screen);
}

void Camera::draw(Painter& painter, const Rect& view) const {
    std::vector<const Object*> roots;
    for (const Scene* scene : scenes::all()) roots.push_back(&scene->root());
    draw_world(painter, roots, projection(view), layer);
}
