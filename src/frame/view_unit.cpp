/*
 * Keeps a unit's animation and depth up to date, counting frame time until the clip's length has
 * passed and idle takes over.
 */
#include "frame/view_unit.h"

#include "engine/core/time.h"

void ViewUnit::SetAnimation(std::string_view name, bool loop) {
    if (!skeleton().play(name, loop)) return;
    m_length = skeleton().clip_length();
    m_currTime = 0;
    m_animation = true;
}

void ViewUnit::OnFrame() {
    if (!_TTT) {
        const Vec3 place = object().world_position();
        // Adds the difference to the depth wanted: at height 2 and depth 1 it adds 9, giving 10.
        object().position.z += 5 * place.y - place.z;
    }
    if (!m_animation || (m_currTime += frame_time()) < m_length) return;
    m_animation = false;
    // A changed speed lasts only until the animation gives way.
    ChangeAnimationSpeed(1);
    SetAnimation(UNIT_ANIMATION::idle, true);
}
