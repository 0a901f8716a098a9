#pragma once

class Scene;

// The ad controller with its two services, their player and their clips. All of it outlives the scene.
void build_videos(Scene& scene);
