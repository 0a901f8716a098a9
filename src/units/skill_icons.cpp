/*
 * Redraws the slotted skills' icons every frame, so a changed slot or charge shows without any
 * notification.
 */
#include "units/skill_icons.h"

#include "frame/model/save_data.h"
#include "units/hero.h"

void UI_SkillInfo::OnFrame() {
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        const int skill = index_of(slotted_skill(slot));
        // An empty slot has a negative index, which must not reach the lists below.
        if (skill < 0) continue;
        m_SlotBGImageList[slot]->picture = m_SlotFillImageList[slot]->picture = SaveModel::m_HeroSkillSprList[skill];
        // Outside a fight there may be no hero to read the charge from.
        if (Scr_Hero::S && Scr_Hero::S->has_skill_records())
            m_SlotFillImageList[slot]->fill = Scr_Hero::S->m_HeroSkillInfoList[skill].fill();
    }
}
