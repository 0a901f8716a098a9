#pragma once

#include "engine/core/object.h"
#include "frame/sound.h"

// What the growth screens have in common: panels that open and close to the sound of a button.
class GrowthScreen : public Component {
public:
    void OpenPanel(Ref<Object> panel) {
        click();
        panel->show();
    }
    void ClosePanel(Ref<Object> panel) {
        click();
        panel->hide();
    }

protected:
    static void click(bool audible = true) {
        if (audible) Scr_Sound::PlayEfm(EFM::ButtonSound);
    }
    // The battle need not be drawn while a screen lies over it.
    static void cover_battle(bool covered);
    static void refuse() { Scr_Sound::PlayEfm(EFM::Falt); }
};
