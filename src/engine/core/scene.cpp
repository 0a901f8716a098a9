/*
 * Keeps a list of scene builders and decides which scenes are loaded. Requests only record wishes
 * in the shared director; Lifecycle::change_scenes carries them out later, and a pending
 * replacement wins over queued opens and closes. From the moment a replacement is pending, may_run
 * holds back every object outside the kept scene. A held load waits in a list of its own and
 * becomes a replacement once it is activated.
 */
#include "engine/core/scene.h"

#include <map>
#include <optional>

#include "engine/core/errors.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"

namespace {

// Scenes are built by code in a few milliseconds; a held load takes this long so that its gauge can be seen to move.
constexpr float kHeldLoadFrames = 8;
constexpr float kHeldProgress = 0.9f;

struct Change {
    std::string name;
    bool opens;
};

struct Director {
    std::unique_ptr<Scene> kept;
    std::vector<std::unique_ptr<Scene>> loaded;  // the first is the active one
    std::vector<std::string> replacing, held;    // a target and its companions
    std::int64_t held_since = 0;
    std::vector<Change> changes;
    bool unloading = false;
};

// Never destroyed: what is still loaded at exit has no use for destroy calls.
Director& director = *new Director;

// A static inside a function, so that it exists as soon as the first SceneEntry needs it, whatever
// the order in which globals of different sources are constructed.
auto& builders() {
    static std::map<std::string, std::function<void(Scene&)>, std::less<>> all;
    return all;
}

// Puts the target ahead of its companions, so it is loaded first and becomes the active scene. An
// unknown name throws before the caller has changed the director.
std::vector<std::string> checked(std::string_view name, std::vector<std::string> companions = {}) {
    companions.emplace(companions.begin(), name);
    for (const std::string& scene : companions) {
        if (!scenes::exists(scene)) throw std::invalid_argument("there is no scene named " + scene);
    }
    return companions;
}

// The scene joins the list before it is built, so `active` and `is_loaded` already find it while
// its builder runs.
void load_now(const std::string& name) {
    director.loaded.emplace_back(std::make_unique<Scene>(name))->build(builders().at(name));
}

// The scene leaves the list only after its destroy calls, which can still find it. The kept scene
// is not in the list, so for it the erase does nothing.
void unload_now(Scene& scene) {
    director.unloading = true;
    Lifecycle::destroy_now(scene.root());
    director.unloading = false;
    std::erase_if(director.loaded, [&](const auto& entry) { return entry.get() == &scene; });
}

void unload_all() {
    while (!director.loaded.empty()) unload_now(*director.loaded.back());
}

Scene* find_loaded(std::string_view name) {
    const auto found = std::ranges::find(director.loaded, name, &Scene::name);
    return found == director.loaded.end() ? nullptr : found->get();
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), root_(new Object(*this, nullptr)) {
    root_->name = name_;
    // The kept scene never goes through `build`, so its root must be visible from here on.
    root_->visible_ = true;
}

void Scene::build(const std::function<void(Scene&)>& builder) {
    root_->visible_ = false;
    root_->being_built_ = true;
    guarded([&] { builder(*this); });
    root_->release();
}

SceneEntry::SceneEntry(std::string name, std::function<void(Scene&)> builder) {
    builders()[std::move(name)] = std::move(builder);
}

namespace scenes {

void load(std::string_view name, std::vector<std::string> companions) {
    director.replacing = checked(name, std::move(companions));
    director.held.clear();
}

void load_held(std::string_view name, std::vector<std::string> companions) {
    director.held = checked(name, std::move(companions));
    director.held_since = frame_count();
}

// Four frames after the request the fraction is 4 / 8 = 0.5.
float held_progress() {
    return blend(0.0f, kHeldProgress, static_cast<float>(frame_count() - director.held_since) / kHeldLoadFrames);
}

void activate_held() {
    // The exchange empties `held`, so a second call changes nothing.
    if (!director.held.empty()) director.replacing = std::exchange(director.held, {});
}

void open(std::string_view name) {
    director.changes.push_back({checked(name).front(), true});
}

// Unlike `open`, accepts an unknown name; change_scenes passes over what is not loaded.
void close(std::string_view name) {
    director.changes.push_back({std::string(name), false});
}

bool exists(std::string_view name) {
    return builders().contains(name);
}

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const auto& [name, builder] : builders()) all.push_back(name);
    return all;
}

bool is_loaded(std::string_view name) {
    return find_loaded(name) != nullptr;
}

Scene& active() {
    return director.loaded.empty() ? kept() : *director.loaded.front();
}

Scene& kept() {
    if (!director.kept) director.kept = std::make_unique<Scene>("kept");
    return *director.kept;
}

std::vector<Scene*> all() {
    std::vector<Scene*> list{&kept()};
    for (const auto& scene : director.loaded) list.push_back(scene.get());
    return list;
}

bool unloading() {
    return director.unloading;
}

}  // namespace scenes

bool Lifecycle::may_run(const Object& object) {
    return director.replacing.empty() || &object.scene() == director.kept.get();
}

void Lifecycle::change_scenes() {
    if (!director.replacing.empty()) {
        unload_all();
        // Comes after the unloading, so that opens and closes asked for by destroy calls are
        // dropped too.
        director.changes.clear();
        // The list is emptied before the first load, so may_run lets the new scenes run, and a
        // load requested while they are built waits for the next call.
        for (const std::string& name : std::exchange(director.replacing, {})) load_now(name);
        return;
    }
    // Looks each name up afresh, so opening a scene twice loads it once, and an open followed by a
    // close ends with it unloaded.
    for (const Change& change : std::exchange(director.changes, {})) {
        Scene* scene = find_loaded(change.name);
        if (change.opens && !scene) load_now(change.name);
        if (!change.opens && scene) unload_now(*scene);
    }
}

void Lifecycle::reset_scenes() {
    unload_all();
    if (director.kept) unload_now(*director.kept);
    director = {};
}
