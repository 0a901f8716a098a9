/*
 * Ages a unit's buffs and ties each visible effect to the buff behind it. An effect isn't told
 * when its buff ends: it asks every frame and destroys itself once the buff is gone.
 */
#include "stage/battle.h"

#include "engine/core/time.h"
#include "units/mercenary.h"

void Scr_Battle::InsertBuff(const BUFF_CLASS& buff, const Prefab& effect) {
    // A renewed buff still has its effect, so a second one would only double it.
    if (!InsertBuff(buff)) return;
    Scr_BuffObject::Show(effect, Scr_BuffObject::BUFF_TARGET::ENEMY_HERO, buff.p_EntityType, object());
}

void Scr_Battle::DeleteBuff(int id) {
    std::erase_if(m_BuffList, [id](const BUFF_CLASS& buff) { return id == kEveryBuff || buff.p_EntityType == id; });
}

void Scr_Battle::BuffTimeCheck() {
    age_buffs(m_BuffList, frame_time());
    // Stops at 0, so a long frame leaves no negative stun time.
    m_SturnTime = std::max(m_SturnTime - frame_time(), 0.0f);
}

Object& Scr_BuffObject::Show(const Prefab& effect, BUFF_TARGET type, int id, Object& carrier) {
    Object& shown = spawn(effect, carrier.world_position());
    shown.add<Scr_BuffObject>().InitBuffObject(type, id, carrier);
    return shown;
}

void Scr_BuffObject::InitBuffObject(BUFF_TARGET type, int id, Object& carrier) {
    object().set_parent(carrier);
    // With NONE no check is set, and OnFrame then leaves the effect alone.
    if (type == BUFF_TARGET::ENEMY_HERO) {
        still_buffed_ = [unit = carrier.find<Scr_Battle>(), id] { return unit && unit->BuffCheck(id); };
    } else if (type == BUFF_TARGET::CHAR) {
        still_buffed_ = [unit = carrier.find<Scr_Char>(), id] { return unit && has_buff(unit->m_CharBuffList, id); };
    }
}

void Scr_BuffObject::OnFrame() {
    if (still_buffed_ && !still_buffed_()) object().destroy();
}
