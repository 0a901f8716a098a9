/*
 * Keeps the object tree and turns changes to it into component calls. Visibility is derived from
 * an object's own flag, its parent's visibility and whether a template is still filling it; a
 * change is first written through the whole subtree and then told to the components. A scene's
 * root is the object without a parent, and `parent` and the world transforms of what lies below
 * leave it out. Starts and destructions are queued with Lifecycle rather than done here.
 */
#include "engine/core/object.h"

#include "engine/core/errors.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"
#include "engine/core/text.h"

void Component::set_enabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled) refresh();
}

void Component::show() {
    object_->show();
}

void Component::hide() {
    object_->hide();
}

void Component::set_shown(bool shown) {
    object_->set_shown(shown);
}

bool Component::is_shown() const {
    return object_->is_shown();
}

// Brings the calls made so far into line with the flags. Any of the calls may change the flags again.
void Component::refresh() {
    // The flag is set before the call, so a refresh made from inside OnCreate does not run it
    // again. A disabled component is created as well.
    if (object_->is_visible() && !std::exchange(created_, true)) guarded([&] { OnCreate(); });
    // Read after OnCreate, which may have hidden the object or disabled the component.
    const bool active = enabled_ && object_->is_visible();
    if (std::exchange(active_, active) == active) return;
    if (active && !started_) Lifecycle::queue_start(*this);
    guarded([&] { active ? OnShow() : OnHide(); });
}

Object::~Object() = default;

Affine Object::local_transform() const {
    const Affine turned = Affine::of(position, rotation, scale);
    if (!mirrored) return turned;
    // Flips along the parent's x axis after the turn and leaves the origin alone: at 90 degrees
    // and scale 1 the x axis stays (0, 1), while the y axis goes from (-1, 0) to (1, 0).
    return {turned.x * Vec2(-1, 1), turned.y * Vec2(-1, 1), turned.origin};
}

Affine Object::world_transform() const {
    return parent_ && parent_->parent_ ? parent_->world_transform() * local_transform() : local_transform();
}

Vec3 Object::world_position() const {
    Vec3 world = position;
    for (const Object* above = parent_; above && above->parent_; above = above->parent_) {
        world = Vec3(above->local_transform()(world), world.z + above->position.z);
    }
    return world;
}

void Object::set_world_position(Vec3 world) {
    const Ref<Object> above = parent();
    position = above ? Vec3(above->world_transform().inverse()(world), world.z - above->world_position().z) : world;
}

void Object::set_shown(bool shown) {
    if (std::exchange(shown_, shown) != shown) refresh();
}

void Object::release() {
    being_built_ = false;
    refresh();
}

// Every flag is settled before the first call, so that a handler sees the whole change.
void Object::refresh() {
    std::vector<Ref<Component>> changed;
    refresh_flags(changed);
    for (const Ref<Component>& component : changed) {
        if (component) component->refresh();
    }
}

void Object::refresh_flags(std::vector<Ref<Component>>& changed) {
    const bool visible = shown_ && !being_built_ && (!parent_ || parent_->visible_);
    // Objects below see only this result and their own flags, so an unchanged value ends the walk.
    if (std::exchange(visible_, visible) == visible) return;
    for (const auto& component : components_) {
        if (!visible) component->stop_sequences();
        changed.emplace_back(*component);
    }
    for (const auto& below : children_) below->refresh_flags(changed);
}

Ref<Object> Object::parent() const {
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

Object& Object::top() {
    const Ref<Object> above = parent();
    return above ? above->top() : *this;
}

Object& Object::child(int index) const {
    if (index < 0 || index >= child_count()) throw std::out_of_range(fmt::format("{} has no child {}", name, index));
    return *children_[index];
}

Object& Object::child(std::string_view child_name) const {
    for (const auto& below : children_) {
        if (below->name == child_name) return *below;
    }
    throw std::out_of_range(fmt::format("{} has no child \"{}\"", name, child_name));
}

Ref<Object> Object::descendant(std::string_view wanted) const {
    for (const auto& below : children_) {
        if (below->name == wanted) return *below;
        if (const Ref<Object> found = below->descendant(wanted)) return found;
    }
    return {};
}

int Object::sibling_index() const {
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::set_sibling_index(int index) {
    auto self = detach();
    auto& siblings = parent_->children_;
    // The index counts the list without this object: moving A of A, B, C to 2 leaves B, C and
    // appends A.
    siblings.insert(siblings.begin() + std::clamp(index, 0, parent_->child_count()), std::move(self));
}

std::unique_ptr<Object> Object::detach() {
    const auto place = parent_->children_.begin() + sibling_index();
    auto self = std::move(*place);
    parent_->children_.erase(place);
    return self;
}

void Object::set_parent(Ref<Object> new_parent) {
    move_under(new_parent ? *new_parent : scene_->root());
}

void Object::keep_across_loads() {
    move_under(scenes::kept().root());
}

void Object::move_under(Object& new_parent) {
    for (const Object* above = &new_parent; above; above = above->parent_) {
        if (above == this) throw std::logic_error(name + " cannot be put under itself");
    }
    // This and `local` are taken before the detaching, since they are worked out through the old
    // parent.
    const Vec3 world = world_position();
    const Affine local = new_parent.world_transform().inverse() * world_transform();
    new_parent.children_.push_back(detach());
    parent_ = &new_parent;

    set_world_position(world);
    // A negative determinant means a flip, which is kept in `mirrored` so that the scale stays
    // positive; the angle is then measured with the flip undone. Skew from an unevenly scaled
    // parent is lost, as only the lengths of the axes are kept.
    mirrored = local.determinant() < 0;
    scale = {glm::length(local.x), glm::length(local.y)};
    rotation = angle_of(mirrored ? local.x * Vec2(-1, 1) : local.x);

    const auto adopt = [&](const auto& self, Object& object) -> void {
        object.scene_ = new_parent.scene_;
        for (const auto& below : object.children_) self(self, *below);
    };
    adopt(adopt, *this);
    // Comes last, so that handlers find the object in its new place and scene.
    refresh();
}

Object& Object::add_child(std::string child_name, Vec3 local_position) {
    Object& made = *children_.emplace_back(new Object(*scene_, this));
    made.name = std::move(child_name);
    made.position = local_position;
    made.visible_ = visible_;
    return made;
}

Object& Object::add_child(const Prefab& prefab, Vec3 local_position) {
    if (!prefab) throw std::logic_error("an empty template was used under " + name);
    Object& made = add_child(std::string(), local_position);
    made.visible_ = false;
    // Keeps the object invisible, so that components added by the template wait for `release`. If
    // the template throws, the flag stays set and the half-filled object is not shown before its
    // destruction.
    made.being_built_ = true;
    try {
        prefab(made);
    } catch (...) {
        made.destroy();
        throw;
    }
    made.release();
    return made;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    Component& added = *components_.emplace_back(std::move(component));
    added.object_ = this;
    // On a visible object this runs OnCreate before `attach` returns, so `object_` must be set by
    // now.
    added.refresh();
    return added;
}

void Object::each_component(const std::function<void(Component&)>& visit) const {
    // The lists are walked in place, so `visit` must not add or remove components or children.
    for (const auto& component : components_) visit(*component);
    for (const auto& below : children_) below->each_component(visit);
}

void Object::destroy(float delay) {
    // A request without delay marks the object at once, and a later one with a delay does not
    // clear the mark.
    doomed_ |= delay <= 0;
    Lifecycle::queue_destruction(*this, delay);
}

bool Object::is_doomed() const {
    return doomed_ || (parent_ && parent_->is_doomed());
}

Object& spawn(const Prefab& prefab, Vec3 position) {
    return scenes::active().root().add_child(prefab, position);
}
