/*
 * Keeps the hero's current strength in static storage and lets the rest of the game read it
 * without holding the component. The us_ names are read-only views of fields in stats_, which
 * MainStatLogic overwrites with each sum. The rates of the mercenaries are static as well and are
 * filled separately by ReadMercenaries.
 */
#pragma once

#include "engine/core/object.h"
#include "stage/model/hero_stats.h"

// Sums every source of the hero's strength once a frame, for the whole game to read. Its first sum starts the battle.
class Scr_Logic : public Component {
    // The references below are bound to fields of this object, so a new sum must be assigned into
    // it and never kept in another object.
    static inline HeroStats stats_;
    static inline TreasureBonus treasures_;

public:
    // Needed only for the members that are not static. The stats can be read without it, but hold
    // their defaults until the first sum.
    static inline Ref<Scr_Logic> S;
    static inline Table CharacterInfoList;  // SoldierInfo, by CHAR_NAME
    Table HeroStatValueList;                // by StatPointRow

    // These are references, not copies: constexpr fixes which field is read, while its value
    // changes with each sum. Being const, they let readers look but not write.
    static constexpr const std::int64_t& us_Hero_ATK = stats_.attack.total;
    static constexpr const std::int64_t& us_Hero_Equip_ATK = stats_.attack.gear;
    static constexpr const float& us_Hero_Equip_ATK_Percent = stats_.attack.gear_factor;
    static constexpr const std::int64_t& us_Hero_Add_ATK = stats_.attack.flat;
    static constexpr const float& us_Hero_ATK_Percent = stats_.attack.buff_factor;

    static constexpr const std::int64_t& us_Hero_DEF = stats_.defence.total;
    static constexpr const std::int64_t& us_Hero_Equip_DEF = stats_.defence.gear;
    static constexpr const float& us_Hero_Equip_DEF_Percent = stats_.defence.gear_factor;
    static constexpr const std::int64_t& us_Hero_Add_DEF = stats_.defence.flat;
    static constexpr const float& us_Hero_DEF_Percent = stats_.defence.buff_factor;

    static constexpr const std::int64_t& us_Hero_HP = stats_.hit_points.total;
    static constexpr const std::int64_t& us_Hero_Equip_HP = stats_.hit_points.gear;
    static constexpr const float& us_Hero_Equip_HP_Percent = stats_.hit_points.gear_factor;
    static constexpr const std::int64_t& us_Hero_Add_HP = stats_.hit_points.flat;
    static constexpr const float& us_Hero_HP_Percent = stats_.hit_points.buff_factor;

    static constexpr const std::int64_t& us_Hero_CRIRATE = stats_.critical_rate;
    static constexpr const std::int64_t& us_Hero_CRIDAMG = stats_.critical_damage;
    static constexpr const float& us_Hero_RAN = stats_.range;
    static constexpr const float& us_Hero_ATS = stats_.interval;
    static constexpr const float& us_Hero_AddSkillDamg = stats_.skill_damage;  // a fraction
    static constexpr const std::int64_t& us_Hero_ACC = stats_.accuracy;
    static constexpr const std::int64_t& us_Hero_EVA = stats_.evasion;
    static constexpr const std::int64_t& us_Hero_DRD = stats_.reduction;

    static constexpr const std::int64_t& us_EnemyDefDown = stats_.enemy_defence_cut;
    static constexpr const std::int64_t& us_EnemyDefPercentDown = stats_.enemy_defence_cut_percent;
    static constexpr const std::int64_t& us_AddRunePiece = stats_.rune_pieces;
    static constexpr const std::int64_t& us_AddExp = stats_.experience_percent;
    static constexpr const std::int64_t& us_AddGoldVal = stats_.gold;

    // A caller that keeps this reference sees later sums as well; to hold the numbers of one
    // moment, copy them.
    static const HeroStats& stats() { return stats_; }
    static const TreasureBonus& treasures() { return treasures_; }

    // Fills CharacterInfoList and the rates. The formation editor needs them without a battle.
    static void ReadMercenaries();

    // Both are for those who cannot wait for the next frame's sum.
    void MainStatLogic();
    // Renews the treasure bonus alone. The totals in stats_ stay as they were until MainStatLogic
    // runs.
    void TreasureLogic();

    // Gives default rates until ReadMercenaries has run.
    static const MercenaryRates& rates(CHAR_NAME kind) { return rates_.at(index_of(kind)); }

protected:
    void OnCreate() override;
    void OnFrame() override { MainStatLogic(); }

private:
    // Builds a new set on each call and changes nothing in the components that it reads.
    StatSources Sources() const;

    // Sized by the enum and not by the table, so a kind without a row still has an entry.
    static inline std::array<MercenaryRates, count_of<CHAR_NAME>> rates_;
    HeroStatTables tables_;
    std::int64_t focus_base_ = 0, focus_per_level_ = 0;
    // Belongs to the instance, unlike the stats, so a newly created component calls ActionHero
    // again after its own first sum.
    bool p_IsGameStart = false;
};
