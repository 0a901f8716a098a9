#pragma once

#include "engine/core/object.h"

class Scene {
public:
    const std::string& name() const { return name_; }
    // The parent of the scene's top objects.
    Object& root() const { return *root_; }

    Object& add_object(std::string object_name, Vec3 position = {}) {
        return root_->add_child(std::move(object_name), position);
    }
    // A component on a new object of its own.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return add_object({}).add<T>(std::forward<Args>(args)...);
    }

    // Creation calls wait until `build` has returned.
    explicit Scene(std::string name);
    void build(const std::function<void(Scene&)>& builder);

private:
    std::string name_;
    std::unique_ptr<Object> root_;
};

// Adds a scene to the list of scenes. Put one beside the function that builds it:
//   const SceneEntry kEntry{"Scene_Forge", build_forge};
struct SceneEntry {
    SceneEntry(std::string name, std::function<void(Scene&)> builder);
};

// Loads and unloads take effect early in a frame, before its frame calls, and never inside the call that asks.
namespace scenes {

// Replaces all that is loaded; the old scenes stop at once. The companions are loaded with it, in order.
void load(std::string_view name, std::vector<std::string> companions = {});
// The same, but nothing happens until `activate_held`. Progress stops at 0.9 while it is held.
void load_held(std::string_view name, std::vector<std::string> companions = {});
float held_progress();
void activate_held();

// Beside what is loaded. A scene that is loaded, or about to be, is not loaded again.
void open(std::string_view name);
void close(std::string_view name);

bool exists(std::string_view name);
std::vector<std::string> names();
bool is_loaded(std::string_view name);
// The target of the last single load, already during its creation calls.
Scene& active();
// Holds what is kept across loads.
Scene& kept();
std::vector<Scene*> all();
// Destroy calls must not make new objects while this is true.
bool unloading();

}  // namespace scenes
