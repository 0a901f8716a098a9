#pragma once

#include <cstdint>

// Every frame is as long as every other, whatever the display's rate.
inline constexpr int kFramesPerSecond = 60;

// The seconds of this frame, times the time scale.
float frame_time();
// The sum of all frame times.
double game_time();
std::int64_t frame_count();

float time_scale();
void set_time_scale(float scale);
