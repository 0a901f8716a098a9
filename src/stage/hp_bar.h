#pragma once

#include "engine/gfx/sprite.h"

class Scr_Enemy;

// The bar over an enemy, with its numbers if the player has asked for them.
class Scr_HpBar : public Component {
public:
    Ref<Scr_Enemy> p_Enemy;
    Ref<ShapeSprite> p_HpBarTrans;
    Ref<Object> p_EnemyInfoBar;
    Ref<WorldText> m_HPInfo, m_DEFInfo, m_ATKInfo;

    void UI_Update();

protected:
    void OnLateFrame() override { UI_Update(); }

private:
    std::array<std::int64_t, 3> labelled_{-1, -1, -1};
};
