#pragma once

#include "engine/audio/audio_source.h"
#include "frame/model/sounds.h"

// Every sound of the game. An effect never overlaps itself; one track plays at a time.
class Scr_Sound : public Component {
public:
    using EFM = ::EFM;
    using BGM = ::BGM;

    static inline Ref<Scr_Sound> S;

    // Without a started sound component these are silent.
    static void PlayEfm(EFM effect, float delay = 0);
    // A track that is playing goes on undisturbed.
    static void PlayBgm(BGM track);
    static void StopBgm();

    static std::string clip_of(EFM effect);
    static std::string clip_of(BGM track);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void StartBgm();

    Ref<AudioSource> m_BgmSource;
    std::vector<Ref<AudioSource>> m_EfmSourceList;
};
