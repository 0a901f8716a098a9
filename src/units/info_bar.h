#pragma once

#include "engine/gfx/sprite.h"
#include "stage/model/element.h"

// A unit's element and attack, shown in the world while the player's option asks for it.
class Scr_CharInfoBar : public Component {
public:
    Ref<WorldText> m_AtkText;
    Ref<Sprite> m_PropImage;
    std::function<std::int64_t()> m_ReadAttack;

    void SetPropIcon(GAME_PROP element);
    // The carrier calls this every frame of a battle.
    void follow_option();

private:
    void OnShow() override { start(UpdateCor()); }
    Sequence UpdateCor();
};
