#pragma once

#include "engine/core/object.h"
#include "units/model/char_name.h"

class ViewUnit;

// Keeps a model of the hero in the saved skin, in battle and in previews alike.
class Scr_HeroViewPrefab : public Component {
public:
    Ref<ViewUnit> m_ViewUnit;

private:
    void OnCreate() override { OnFrame(); }
    void OnFrame() override;

    SKINTYPE p_CharSkinType = SKINTYPE::p1;
};
