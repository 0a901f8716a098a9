/*
 * Plays sounds through SDL_mixer: an .ogg as the single music stream, other files as cached chunks
 * on numbered channels. `Mixer` records which source holds the stream and each channel, and
 * sources find their sound again through it. Those are plain pointers, so the destructor calls
 * `silence` to remove its own. Without an open device `mixer` is null and playing makes no sound.
 */
#include "engine/audio/audio_source.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <map>

#include "engine/core/content.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace {

constexpr int kVoices = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;

struct Mixer {
    std::map<std::string, std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>> clips;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> stream{nullptr, Mix_FreeMusic};
    const AudioSource* streaming = nullptr;
    std::array<const AudioSource*, kVoices> voices{};

    int voice_of(const AudioSource* source) const {
        const auto found = std::ranges::find(voices, source);
        return found == voices.end() ? -1 : static_cast<int>(found - voices.begin());
    }
};

std::unique_ptr<Mixer> mixer;
std::function<void(const std::string&)> listener;

int level(float volume) {
    return to_int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

AudioSource::~AudioSource() {
    silence();
}

void AudioSource::play(float delay) {
    // Drops a delayed start that is still waiting, so the latest call decides.
    cancel_calls();
    delay > 0 ? call_after(delay, &AudioSource::begin) : begin();
}

void AudioSource::stop() {
    cancel_calls();
    silence();
}

void AudioSource::begin() {
    if (clip.empty()) return;
    if (listener) listener(clip);
    if (!mixer) return;
    silence();
    const auto file = program_folder() / "audio" / clip;
    if (clip.ends_with(".ogg")) {
        mixer->stream.reset(Mix_LoadMUS(file.c_str()));
        mixer->streaming = this;
        Mix_VolumeMusic(level(volume_));
        // `Mix_PlayMusic` counts plays, so 1 is once; `Mix_PlayChannel` below counts repeats, so
        // there 0 is once.
        if (mixer->stream) Mix_PlayMusic(mixer->stream.get(), loops ? -1 : 1);
        return;
    }
    // A failed load is stored as a null chunk too, so the file is not tried again while the device
    // stays open.
    auto loaded = mixer->clips.find(clip);
    if (loaded == mixer->clips.end())
        loaded = mixer->clips.try_emplace(clip, Mix_LoadWAV(file.c_str()), Mix_FreeChunk).first;
    // Gives -1 when every channel is busy, and the new sound is then dropped.
    const int voice = Mix_GroupAvailable(-1);
    if (!loaded->second || voice < 0) return;
    // Replaces a source whose sound ran out on this channel, so that it can no longer halt the
    // channel or change its volume.
    mixer->voices.at(voice) = this;
    Mix_Volume(voice, level(volume_));
    Mix_PlayChannel(voice, loaded->second.get(), loops ? -1 : 0);
}

void AudioSource::silence() {
    if (!mixer) return;
    if (mixer->streaming == this) {
        mixer->stream.reset();
        mixer->streaming = nullptr;
    }
    if (const int voice = mixer->voice_of(this); voice >= 0) {
        Mix_HaltChannel(voice);
        mixer->voices.at(voice) = nullptr;
    }
}

void AudioSource::set_volume(float volume) {
    // The volume is stored even without a mixer, and `begin` applies it to the next sound.
    if (std::exchange(volume_, volume) == volume || !mixer) return;
    if (mixer->streaming == this) Mix_VolumeMusic(level(volume));
    if (const int voice = mixer->voice_of(this); voice >= 0) Mix_Volume(voice, level(volume));
}

namespace audio {

void open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        log_line(fmt::format("no audio device ({}): playing without sound", SDL_GetError()));
        return;
    }
    // One channel for each entry of `voices`, so a channel number is also an index there.
    Mix_AllocateChannels(kVoices);
    mixer = std::make_unique<Mixer>();
}

void close_device() {
    if (!mixer) return;
    // Chunks and music have to be freed while the audio is still open.
    mixer.reset();
    Mix_CloseAudio();
}

void set_listener(std::function<void(const std::string&)> told) {
    listener = std::move(told);
}

}  // namespace audio
