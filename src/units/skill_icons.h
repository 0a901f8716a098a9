#pragma once

#include "kit/widgets.h"
#include "units/model/hero_skill.h"

// The icons of the four slotted skills, each filling up as it charges.
class UI_SkillInfo : public Component {
public:
    std::array<Ref<Image>, kHeroSkillSlotCount> m_SlotBGImageList, m_SlotFillImageList;

private:
    void OnFrame() override;
};
