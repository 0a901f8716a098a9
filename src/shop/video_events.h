#pragma once

#include "engine/ui/controls.h"
#include "shop/model/mini_games.h"

// What the four events that are played for a video have in common.

// Starts the event once a video has been watched, if it is `ready`; if not, false is returned.
// A test build starts it at once, ready or not.
bool play_for_video(VideoEvent event, bool ready);
// Starts the event that asked for the video, unless its screen has been closed since.
void pay_for_video();

// "이용 가능", or how long is left.
void draw_cooldown_line(Text& line, const Cooldown& cooldown);

// Hides its object, the video mark of a play button, once the player owns the ad removal.
class VideoMark : public Component {
protected:
    void OnFrame() override;
};
