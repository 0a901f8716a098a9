#pragma once

#include "engine/anim/skeleton.h"
#include "engine/gfx/camera.h"

// Plays the "appear" clips of several objects, each after its delay, and hides each when its clip is over.
class AnimationController : public Component {
public:
    struct Animation {
        Ref<Skeleton> animationObject;
        float delay = 0;
    };

    std::vector<Animation> animations;

protected:
    // Its object goes away when the entry that ends last has ended.
    void OnStart() override;

private:
    Sequence DelayPlay(Animation entry);
};

// A flip-book on the object's sprite.
class Animation_seq : public Component {
public:
    float fps = 24;
    std::vector<Picture> frames;

protected:
    void OnStart() override;

private:
    void NextFrame();

    std::size_t frameIndex = 0;
};

// Answers each press with the next of a ring of effects, made below its own object.
class ClickController : public Component {
public:
    std::vector<Prefab> effects;
    Ref<Camera> camera;

protected:
    void OnFrame() override;

private:
    std::size_t index = 0;
};

// The trail of stars behind a held finger, on every screen.
class MouseEffect : public Component {
public:
    static inline Ref<MouseEffect> S;

    Prefab starPrefab;
    Ref<Camera> camera;
    float defaultTime = 0.05f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float spawnsTime = 0;
};

class Star : public Component {
public:
    std::vector<Color> colors;
    float minSize = 0.1f, maxSize = 0.3f;
    float sizeSpeed = 1, colorSpeed = 5;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Sprite> sprite;
    Vec2 direction{0};
};
