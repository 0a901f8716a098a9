#pragma once

#include "engine/core/scene.h"

// What the first scene brings for the whole run: the save model, sound, touch effects and the frame-time display.
void build_frame_services(Scene& scene);
