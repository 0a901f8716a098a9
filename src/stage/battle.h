#pragma once

#include "engine/core/object.h"
#include "stage/model/buffs.h"

// A unit that takes damage and carries buffs: the hero or an enemy.
class Scr_Battle : public Component {
public:
    using BUFF_CLASS = ::BUFF_CLASS;

    std::vector<BUFF_CLASS> m_BuffList;
    float m_SturnTime = 0;

    // The amount is a decimal text; a negative one heals.
    virtual void DamageActive(std::string_view amount) = 0;
    // By a fraction of the current or of the maximum hit points; a negative one heals. `font` is where a number shows.
    virtual void DamageActivePercent(bool of_current, float fraction, Ref<Object> font) = 0;
    // Where the next homing bullet aims.
    virtual Ref<Object> HitPoint() const = 0;

    // False if it only renewed the time of a buff with the same id.
    bool InsertBuff(const BUFF_CLASS& buff) { return insert_buff(m_BuffList, buff); }
    // The same, and a new buff shows `effect` on the unit for as long as it lasts.
    void InsertBuff(const BUFF_CLASS& buff, const Prefab& effect);
    bool BuffCheck(int id) const { return has_buff(m_BuffList, id); }
    void DeleteBuff(int id);  // or kEveryBuff

protected:
    // Once a frame: runs down the buffs and the stun.
    void BuffTimeCheck();
};

// On a buff's effect: follows the carrier, and ends the effect with the buff.
class Scr_BuffObject : public Component {
public:
    enum class BUFF_TARGET { NONE, ENEMY_HERO, CHAR };

    // Makes the effect at the carrier's feet.
    static Object& Show(const Prefab& effect, BUFF_TARGET type, int id, Object& carrier);
    void InitBuffObject(BUFF_TARGET type, int id, Object& carrier);

protected:
    void OnFrame() override;

private:
    std::function<bool()> still_buffed_;
};
