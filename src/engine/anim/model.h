#pragma once

#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/gfx/picture.h"

// A cut-out figure or effect: an SVG whose top groups are bones, and keyed clips. content/art/README.md has the format.
struct Model {
    enum class Channel { X, Y, Rotate, Scale, ScaleX, ScaleY, Alpha };

    struct Bone {
        std::string name;
        int parent;
        Vec2 pivot;
        Drawing drawing;
    };
    struct Track {
        int bone;
        Channel channel;
        Ease ease = Ease::InOut;
        bool steps = false;
        std::vector<Vec2> keys;  // time and value

        float at(float time) const;
    };
    struct Event {
        float time;
        std::string name;
    };
    struct Clip {
        std::string name;
        float length;
        bool loops;
        std::vector<Track> tracks;
        std::vector<Event> events;
    };

    // Kept for the whole run. Throws if the file or its rig is missing or malformed.
    static const Model& load(std::string_view name);
    static Model parse(std::string_view svg);

    const Clip* find_clip(std::string_view name) const;

    Vec2 size{0};
    Vec2 origin{0};
    std::vector<Bone> bones;  // the root, then back to front
    std::vector<Clip> clips;  // the first plays by itself
};
