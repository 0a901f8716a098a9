#pragma once

#include <map>

#include "engine/anim/model.h"
#include "engine/anim/playhead.h"
#include "engine/core/signal.h"
#include "engine/gfx/sprite.h"

// Plays a model, with its origin on the object. The model's first clip starts by itself.
class Skeleton : public Drawable {
public:
    // A model with skins is a folder with a file for each: Skeleton("cast/hero", "p1").
    explicit Skeleton(std::string_view model = {}, std::string_view skin = {}) { set_model(model, skin); }

    float speed = 1;

    void set_model(std::string_view model, std::string_view skin = {});
    // Keeps the running clip. A skin that the model lacks changes nothing.
    void set_skin(std::string_view skin);
    const std::string& model_name() const { return name_; }
    const std::string& skin() const { return skin_; }
    // Around the origin, in pixels with y down.
    Rect bounds() const;

    bool has_clip(std::string_view name) const { return model_ && model_->find_clip(name); }
    // From its start; false, and no change, if the model has no such clip.
    bool play(std::string_view name);
    bool play(std::string_view name, bool loop);
    std::string_view clip_name() const { return clip_ ? std::string_view(clip_->name) : std::string_view(); }
    float clip_length() const { return head_.length(); }
    bool finished() const { return head_.finished(); }

    // Emitted when a clip passes an event of that name.
    Signal& event(const std::string& name) { return events_[name]; }

    void draw(Painter& painter) const override;

protected:
    void OnFrame() override;

private:
    std::string name_, skin_;
    const Model* model_ = nullptr;
    const Model::Clip* clip_ = nullptr;
    Playhead head_;
    std::map<std::string, Signal> events_;
};

// A model in the pose of a clip at a time (none: the rest pose), with its origin at the painter's origin.
void draw_model(Painter& painter, const Model& model, const Model::Clip* clip, float time, Color color = {});
