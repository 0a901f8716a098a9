/*
 * Plays the effects and the music through one component that outlives scene loads. It holds one
 * source for each effect and a single source for music, and the static calls reach them through S.
 * The volume options are read anew every frame, so a changed setting is heard without any notice.
 */
#include "frame/sound.h"

#include "engine/core/text.h"
#include "frame/model/save_data.h"
#include "frame/single.h"

std::string Scr_Sound::clip_of(EFM effect) {
    return fmt::format("effects/{}.wav", name_of(effect));
}

std::string Scr_Sound::clip_of(BGM track) {
    return fmt::format("music/{}.ogg", name_of(track));
}

void Scr_Sound::OnCreate() {
    if (!become_single(*this)) return;
    m_BgmSource = object().add<AudioSource>();
    m_BgmSource->loops = true;
}

void Scr_Sound::OnStart() {
    for (const EFM effect : members_of<EFM>()) {
        // Sources are added in the order of the enum, which lets PlayEfm() find them by
        // index_of().
        m_EfmSourceList.emplace_back(
            object().add_child(std::string(name_of(effect))).add<AudioSource>(clip_of(effect)));
    }
    call_after(0.5f, &Scr_Sound::StartBgm);
}

void Scr_Sound::OnFrame() {
    m_BgmSource->set_volume(SaveModel::s_OptionMute_BGM == 1 ? 0 : SaveModel::s_OptionVolume_BGM);
    const float volume = SaveModel::s_OptionMute_EFM == 1 ? 0 : SaveModel::s_OptionVolume_EFM;
    // The effect sources get their volume together, so the first speaks for all.
    if (m_EfmSourceList.front()->volume() == volume) return;
    for (const Ref<AudioSource>& source : m_EfmSourceList) source->set_volume(volume);
}

void Scr_Sound::StartBgm() {
    PlayBgm(BGM::Title);
}

void Scr_Sound::PlayEfm(EFM effect, float delay) {
    // S is set in OnCreate() but the list is filled in OnStart(); a call in between stays silent.
    if (S && !S->m_EfmSourceList.empty()) S->m_EfmSourceList.at(index_of(effect))->play(delay);
}

void Scr_Sound::PlayBgm(BGM track) {
    if (!S || S->m_BgmSource->clip == clip_of(track)) return;
    S->m_BgmSource->clip = clip_of(track);
    S->m_BgmSource->play();
}

void Scr_Sound::StopBgm() {
    if (!S) return;
    // Clearing the clip lets PlayBgm() start the same track again.
    S->m_BgmSource->clip.clear();
    S->m_BgmSource->stop();
}
