/*
 * Polls the saved hero skin every frame, but changes the model only when it differs.
 */
#include "units/hero_view.h"

#include "engine/core/enum_names.h"
#include "frame/model/save_data.h"
#include "frame/view_unit.h"

void Scr_HeroViewPrefab::OnFrame() {
    const auto saved = static_cast<SKINTYPE>(SaveModel::s_HeroSkin);
    if (std::exchange(p_CharSkinType, saved) != saved) m_ViewUnit->ChangeSkin(name_of(saved));
}
