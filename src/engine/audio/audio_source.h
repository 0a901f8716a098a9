#pragma once

#include "engine/core/object.h"

// One voice: playing it again restarts it. Clips are files of the audio folder beside the program, such as
// "effects/Falt.wav". An .ogg is streamed, and only one of those plays at a time.
class AudioSource : public Component {
public:
    explicit AudioSource(std::string clip_name = {}) : clip(std::move(clip_name)) {}
    ~AudioSource() override;

    std::string clip;
    bool loops = false;

    void play(float delay = 0);
    void stop();
    float volume() const { return volume_; }
    void set_volume(float volume);

private:
    void begin();
    void silence();

    float volume_ = 1;
};

namespace audio {

// Until this is called, and if there is no audio device, the game runs silent.
void open_device();
void close_device();

// Told of every clip that begins, heard or not. For tests.
void set_listener(std::function<void(const std::string& clip)> listener);

}  // namespace audio
