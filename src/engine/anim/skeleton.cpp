/*
 * Plays a model's clips and draws its bones. `OnFrame` moves the playhead and emits the events it
 * passes; `draw` hands the model, clip and time to `draw_model`, which applies the tracks to a
 * fresh set of poses, places each bone under its parent and paints them in order. The model and
 * clip pointers refer to models that `Model::load` keeps, so nothing here frees them.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/content.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/core/time.h"

namespace {

struct Pose {
    Vec2 offset{0};
    Vec2 scale{1};
    float degrees = 0;
    float alpha = 1;
    Affine transform;
    bool placed = false;

    void apply(Model::Channel channel, float value) {
        switch (channel) {
            case Model::Channel::X: offset.x = value; break;
            case Model::Channel::Y: offset.y = value; break;
            case Model::Channel::Rotate: degrees = value; break;
            // Scales multiply, so `Scale` 2 with `ScaleX` 0.5 gives 1 across and 2 down; for the
            // other channels a later track replaces an earlier one.
            case Model::Channel::Scale: scale *= value; break;
            case Model::Channel::ScaleX: scale.x *= value; break;
            case Model::Channel::ScaleY: scale.y *= value; break;
            case Model::Channel::Alpha: alpha = value; break;
        }
    }
};

// A bone's parent may be drawn before or after it.
const Pose& place(const Model& model, std::vector<Pose>& poses, int index) {
    Pose& pose = poses[index];
    // Marked before the recursion, so a bone is placed once however many children ask for it, and
    // a loop of parents comes to an end.
    if (std::exchange(pose.placed, true)) return pose;
    const Model::Bone& bone = model.bones[index];
    // Moves the pivot to zero, turns and scales there, then moves it back with the offset added.
    pose.transform = Affine::of(bone.pivot + pose.offset, pose.degrees, pose.scale) * Affine::moved(-bone.pivot);
    if (bone.parent >= 0) {
        const Pose& parent = place(model, poses, bone.parent);
        pose.transform = parent.transform * pose.transform;
        pose.alpha *= parent.alpha;
    }
    return pose;
}

}  // namespace

void Skeleton::set_model(std::string_view model, std::string_view skin) {
    name_ = model;
    skin_ = skin;
    // Cleared first, so that a failed load does not leave the old model and its clip behind.
    model_ = nullptr;
    clip_ = nullptr;
    if (model.empty()) return;
    guarded([&] { model_ = &Model::load(skin.empty() ? name_ : name_ + "/" + skin_); });
    if (model_ && !model_->clips.empty()) play(model_->clips.front().name);
}

void Skeleton::set_skin(std::string_view skin) {
    const std::string file = fmt::format("{}/{}", name_, skin);
    if (skin == skin_ || !std::filesystem::exists(content_folder() / "art" / (file + ".svg"))) return;
    skin_ = skin;
    model_ = &Model::load(file);
    // The old clip belongs to the old model, so its namesake is looked up; the playhead is not
    // touched and the time runs on. Without a namesake no clip is left.
    clip_ = model_->find_clip(clip_name());
}

Rect Skeleton::bounds() const {
    return model_ ? Rect{-model_->origin, model_->size - model_->origin} : Rect{};
}

bool Skeleton::play(std::string_view name) {
    return has_clip(name) && play(name, model_->find_clip(name)->loops);
}

bool Skeleton::play(std::string_view name, bool loop) {
    if (!has_clip(name)) return false;
    clip_ = model_->find_clip(name);
    head_.restart(clip_->length, loop);
    return true;
}

void Skeleton::OnFrame() {
    if (!clip_) return;
    head_.advance(frame_time() * speed);
    // If a handler calls `play`, the loop stays on the old clip's events, but the restarted
    // playhead passes none, so the rest are dropped.
    for (const Model::Event& passing : clip_->events) {
        if (head_.passed(passing.time)) event(passing.name).emit();
    }
}

void Skeleton::draw(Painter& painter) const {
    if (model_) draw_model(painter, *model_, clip_, head_.time(), color);
}

void draw_model(Painter& painter, const Model& model, const Model::Clip* clip, float time, Color color) {
    static std::vector<Pose> poses;
    poses.assign(model.bones.size(), {});
    if (clip) {
        for (const Model::Track& track : clip->tracks) poses[track.bone].apply(track.channel, track.at(time));
    }
    // Taken before the loop, which overwrites the painter's transform for each bone.
    const Affine outer = painter.transform * Affine::moved(-model.origin);
    for (int i = 0; i < std::ssize(poses); ++i) {
        const Pose& pose = place(model, poses, i);
        if (pose.alpha <= 0) continue;
        painter.transform = outer * pose.transform;
        painter.picture(model.bones[i].drawing, {{}, model.size}, color.with_alpha(color.a * pose.alpha));
    }
}
