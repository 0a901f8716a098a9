#pragma once

#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enums.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

class Object;
class Scene;

// Behaviour on an object. The engine makes the calls below; each is a handler, whose errors end it alone.
class Component : public Tracked {
public:
    Object& object() const { return *object_; }

    // A switched-off component gets no start, frame or contact calls, but can be called and its sequences go on.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on a visible object.
    bool active() const { return active_; }

    // These act on the object.
    void show();
    void hide();
    void set_shown(bool shown);
    bool is_shown() const;

    // Runs at once to the first wait. Hiding or destroying the object ends it; on a hidden object it never begins.
    SequenceHandle start(Sequence sequence);
    void stop_sequences() { ++sequence_round_; }

    // Delayed and repeated calls, known by their method, which may be a sequence. They go on while the object is
    // hidden.
    template <class T, class Result>
    void call_after(float delay, Result (T::*method)()) {
        schedule(key_of(method), delay, 0, bound(method));
    }
    template <class T, class Result>
    void call_every(float first_delay, float interval, Result (T::*method)()) {
        schedule(key_of(method), first_delay, std::max(interval, 1e-3f), bound(method));
    }
    void call_after(float delay, std::function<void()> call) { schedule({}, delay, 0, std::move(call)); }
    template <class T, class Result>
    void cancel_call(Result (T::*method)()) {
        unschedule(key_of(method));
    }
    template <class T, class Result>
    bool is_calling(Result (T::*method)()) const {
        return is_scheduled(key_of(method));
    }
    void cancel_calls();

    // Calls a method with arguments; one that is a sequence is started.
    template <class T, class Method, class... Args>
    static void invoke(T& component, Method method, Args&... args) {
        if constexpr (std::is_same_v<std::invoke_result_t<Method, T&, Args&...>, Sequence>) {
            component.Component::start(std::invoke(method, component, args...));
        } else {
            std::invoke(method, component, args...);
        }
    }

    using CallKey = std::array<std::uintptr_t, 2>;

protected:
    // Once, when the object is first visible: inside the call that made, or first showed, it.
    virtual void OnCreate() {}
    // Once, before the first frame call, and after the creation calls of all that was loaded with it.
    virtual void OnStart() {}
    virtual void OnFrame() { wants_frames_ = false; }
    virtual void OnLateFrame() { wants_late_frames_ = false; }
    // Whenever it becomes, or stops being, active.
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDestroy() {}
    // The game is about to end; the store is committed once more afterwards.
    virtual void OnQuit() {}
    // The object's Collider began or stopped to overlap another that it senses.
    virtual void OnContact(Object& /*other*/) {}
    virtual void OnContactEnd(Object& /*other*/) {}

private:
    friend class Object;
    friend class Collider;
    friend struct Lifecycle;
    friend struct RunningSequence;

    template <class Method>
    static CallKey key_of(Method method) {
        return std::bit_cast<CallKey>(method);
    }
    template <class T, class Result>
    std::function<void()> bound(Result (T::*method)()) {
        return [this, method] { invoke(static_cast<T&>(*this), method); };
    }
    void schedule(CallKey key, float delay, float interval, std::function<void()> call);
    void unschedule(CallKey key);
    bool is_scheduled(CallKey key) const;
    void refresh();

    Object* object_ = nullptr;
    std::uint32_t sequence_round_ = 0;
    bool enabled_ = true;
    bool active_ = false;
    bool created_ = false;
    bool started_ = false;
    bool wants_frames_ = true;
    bool wants_late_frames_ = true;
};

// A template: fills an empty object with components and children. Creation calls wait until it returns.
using Prefab = std::function<void(Object&)>;

// A node of a scene. In the world, positions are in units with y up and a greater z farther away. On a canvas the
// position is an offset in pixels, y down, from where the layout put the widget.
class Object final : public Tracked {
public:
    ~Object() override;

    std::string name;
    std::string tag;
    Vec3 position{0};
    Vec2 scale{1};
    float rotation = 0;     // degrees anticlockwise
    bool mirrored = false;  // faces the other way, children too
    int layer = 0;          // which cameras draw it; 0 is the parent's

    Affine local_transform() const;
    Affine world_transform() const;
    Vec3 world_position() const;
    void set_world_position(Vec3 world);

    // Its own flag.
    bool is_shown() const { return shown_; }
    // Shown, and so are all above it.
    bool is_visible() const { return visible_; }
    void set_shown(bool shown);
    void show() { set_shown(true); }
    void hide() { set_shown(false); }

    Scene& scene() const { return *scene_; }
    // None for an object at the top of its scene.
    Ref<Object> parent() const;
    Object& top();
    // Hidden children count everywhere. The two `child` calls throw if there is none.
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    Object& child(int index) const;
    Object& child(std::string_view child_name) const;
    Ref<Object> descendant(std::string_view wanted) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    // Goes last among its new siblings, and stays where it is in the world. None moves it to the top of the scene.
    void set_parent(Ref<Object> new_parent);
    void keep_across_loads();

    Object& add_child(std::string child_name = {}, Vec3 local_position = {});
    Object& add_child(const Prefab& prefab, Vec3 local_position = {});

    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    Ref<T> find() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return {};
    }
    template <class T>
    T& get() const {
        return *find<T>();
    }
    // On this object or below it, in hierarchy order.
    template <class T>
    std::vector<Ref<T>> find_all() const {
        std::vector<Ref<T>> all;
        each_component([&](Component& component) {
            if (auto* found = dynamic_cast<T*>(&component)) all.emplace_back(found);
        });
        return all;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // With its children, at the end of this frame or of the one `delay` later; the earliest request wins.
    void destroy(float delay = 0);
    // It will be gone at the end of this frame.
    bool is_doomed() const;

private:
    friend class Scene;
    friend struct Lifecycle;

    Object(Scene& scene, Object* parent) : scene_(&scene), parent_(parent) {}
    Component& attach(std::unique_ptr<Component> component);
    void each_component(const std::function<void(Component&)>& visit) const;
    void move_under(Object& new_parent);
    std::unique_ptr<Object> detach();
    void release();
    void refresh();
    void refresh_flags(std::vector<Ref<Component>>& changed);

    Scene* scene_;
    Object* parent_;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool shown_ = true;
    bool visible_ = false;
    bool being_built_ = false;
    bool doomed_ = false;
};

// Makes an object at the top of the active scene.
Object& spawn(const Prefab& prefab, Vec3 position = {});
