#pragma once

#include "engine/core/object.h"

// How the things on the battlefield tell each other apart, and which is drawn over which.

namespace tags {
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kHero = "Hero";
}  // namespace tags

// Bits of a Collider.
namespace bodies {
inline constexpr unsigned kNone = 0;  // for boxes that only sense: bullets and traps
inline constexpr unsigned kEnemy = 1 << 0;
inline constexpr unsigned kHero = 1 << 1;
}  // namespace bodies

namespace draw_order {
inline constexpr int kBackground = -50;
inline constexpr int kGrid = -40;
inline constexpr int kTerrain = -30;
inline constexpr int kTrap = -20;
inline constexpr int kShadow = -10;
inline constexpr int kFigure = 0;
inline constexpr int kEffect = 10;
inline constexpr int kBar = 20;
}  // namespace draw_order

// Figures lower on the screen are nearer.
constexpr float depth_at(float y) {
    return 5 * y;
}

// Keeps a figure sorted among the enemies, whose depth shifts with every spawn.
class Scr_LayerManager : public Component {
protected:
    void OnFrame() override;
};
