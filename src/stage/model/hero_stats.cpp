/*
 * The hero's battle stats are summed here from parsed tables, treasures, equipment, relics, buffs
 * and the save model. HeroStatTables reads the tables once, treasure_bonus condenses the
 * treasures, and hero_stats combines both with the other sources through a short-lived
 * Aggregation. Stat points, hero level and the skill in the third slot are read from the save
 * model on each call, so a change there shows in the next result. Nothing is written back.
 */
#include "stage/model/hero_stats.h"

#include "frame/model/save_data.h"
#include "growth/model/treasures.h"
#include "stage/model/damage.h"

namespace {

// clang-format off
enum class StartRow {
    // The order is that of the rows in the start ability table, since the constructor finds each
    // value by its position here.
    Attack, Defence, HitPoints, Accuracy, CriticalRate, CriticalDamage, SkillDamage, Interval, Range, Evasion, Reduction
};
// clang-format on
enum class RateCol { Attack, Interval, Range, Accuracy, CriticalDamage, SkillDamage, CriticalRate };
// These index the treasure arrays of the save model and also the attack, defence and hit points of
// TreasureGrade and TreasureBonus, so both orders must stay the same.
enum { kWeapon, kArmour, kHelmet };

constexpr std::int64_t kMaxChance = 100;
constexpr std::int64_t kMaxAvoidance = 50;
// The floor is applied after every reduction, so no mix of bonuses brings the interval below it.
constexpr float kMinInterval = 0.2f;
constexpr float kHasteSeconds = 0.35f;
constexpr float kFrenzyAttackLoss = 0.5f;

bool third_slot_holds(HERO_SKILL skill) {
    return SaveModel::s_HeroSkill_Slot_VALUE[2] == index_of(skill);
}

// Only the four fields that the hero's sums use are added up. The interval and movement fields of
// the result stay 0, whatever the buffs hold.
BUFF_CLASS sum_of(std::span<const BUFF_CLASS> buffs) {
    BUFF_CLASS sum;
    for (const BUFF_CLASS& buff : buffs) {
        sum.p_ATK_Per += buff.p_ATK_Per;
        sum.p_DEF_Per += buff.p_DEF_Per;
        sum.p_ACC += buff.p_ACC;
        sum.p_CRI_Rate += buff.p_CRI_Rate;
    }
    return sum;
}

// The order of the terms in every sum of fractions is part of the result, since each step rounds.
struct Aggregation {
    const HeroStatTables& base;
    const TreasureBonus& treasures;
    // This has to be declared before gear, relics and buffs: members are initialised in the order
    // of declaration, and those three read from it.
    const StatSources& from;
    const HeroEquipItemAddStatClass& gear = from.equipment;
    const SpoilAddStatus& relics = from.relics;
    const BUFF_CLASS buffs = sum_of(from.buffs);

    // A table value is in percent per point: at 2 percent, 30 points give a fraction of 0.6.
    float from_points(StatPointRow row, std::int64_t points) const {
        return base.per_point[index_of(row)] * 0.01f * static_cast<float>(points);
    }
    // These points count twice, once towards defence and once towards hit points.
    std::int64_t health_points() const { return SaveModel::s_Hero_STAT_Hel_VALUE + gear.m_Hel; }
    bool running(HERO_SKILL skill) const { return from.speed_skill_running && third_slot_holds(skill); }

    MainStat attack() const {
        MainStat stat;
        stat.gear = base.attack + gear.m_WeaponAtkUp + relics.m_WeaponAtkUp + from.vip.m_WeaponAtkUp;
        stat.gear_factor = hundredths(treasures.percent[kWeapon]) + 1 + hundredths(relics.m_WeaponAtkPercentUp) +
                           from_points(StatPointRow::ConAttack, SaveModel::s_Hero_STAT_Con_VALUE + gear.m_Con) +
                           hundredths(from.trial.m_WeaponAtkPercentUp) + hundredths(from.vip.m_WeaponAtkPercentUp) +
                           hundredths(gear.m_WeaponAtkPercentUp);
        stat.flat = relics.m_AtkUp + treasures.flat[kWeapon] + gear.m_HeroAtkUp;
        // The loss is subtracted from the factor and not multiplied in: with a buff of 0.2 the
        // factor becomes 0.7, not 0.6.
        stat.buff_factor = 1 + buffs.p_ATK_Per - (running(HERO_SKILL::SKILL_11) ? kFrenzyAttackLoss : 0);
        // The amount is cut to a whole number twice, after the gear factor and after the buff
        // factor. Gear 1000 at 1.5 gives 1500, a flat 200 makes it 1700, and a buff factor of 1.2
        // brings 2040.
        stat.total = scaled(stat.flat + scaled(stat.gear, stat.gear_factor), stat.buff_factor);
        return stat;
    }

    // Unlike the other two, it is not cut to a whole number on the way.
    MainStat defence() const {
        MainStat stat;
        stat.gear = base.defence + gear.m_ArmorDefUp + relics.m_ArmorDefUp;
        stat.gear_factor = hundredths(treasures.percent[kArmour]) + 1 + hundredths(relics.m_ArmorDefPercentUp) +
                           from_points(StatPointRow::HelDefence, health_points()) +
                           hundredths(from.vip.m_ArmorDefPercentUp) + hundredths(gear.m_ArmorDefPercentUp);
        stat.flat = relics.m_DefUp + treasures.flat[kArmour] + gear.m_HeroDefUp;
        stat.buff_factor = 1 + buffs.p_DEF_Per;
        // The difference shows on small values: gear 5 at 1.5 with a buff factor of 2 gives 15
        // here, while attack's way would cut 7.5 to 7 and end at 14.
        stat.total = to_long(stat.buff_factor *
                             (stat.gear_factor * static_cast<float>(stat.gear) + static_cast<float>(stat.flat)));
        return stat;
    }

    MainStat hit_points() const {
        MainStat stat;
        stat.gear = base.hit_points + gear.m_HelmetHelUp + relics.m_HelmetHelUp;
        stat.gear_factor = hundredths(treasures.percent[kHelmet]) + 1 + hundredths(relics.m_HelmetHelPercentUp) +
                           from_points(StatPointRow::HelHitPoints, health_points()) +
                           hundredths(from.vip.m_HelmetHelPercentUp) + hundredths(gear.m_HelmetHelPercentUp);
        stat.flat = relics.m_HelUp + treasures.flat[kHelmet] + gear.m_HeroHpUp;
        // No buff raises hit points, so the factor is still its default of 1. The call still
        // rounds the sum to a 32-bit float, which can alter very large totals.
        stat.total = scaled(stat.flat + scaled(stat.gear, stat.gear_factor), stat.buff_factor);
        return stat;
    }

    std::int64_t focus_percent(std::int64_t extra_levels) const {
        if (!third_slot_holds(HERO_SKILL::SKILL_6)) return 0;
        // With a base of 10, 2 per level, hero level 20 and 3 extra levels this is 10 + 23 x 2 =
        // 56.
        return from.focus_base + (SaveModel::s_Hero_Lv_VALUE + extra_levels) * from.focus_per_level;
    }

    std::int64_t critical_damage() const {
        // The worth of a point is cut to a whole number before it is multiplied, so 1.5 in the
        // table counts as 1, and 10 points add 10 and not 15.
        const std::int64_t per_point = to_long(base.per_point[index_of(StatPointRow::DexCritical)]);
        return base.critical_damage + gear.m_CriDamgUp + relics.m_CriDamgUp +
               per_point * (SaveModel::s_Hero_STAT_Dex_VALUE + gear.m_Dex) + focus_percent(gear.m_HeroAllSkillLvUp);
    }

    float skill_damage() const {
        // The focus skill is taken without the extra skill levels from equipment, which
        // critical_damage does pass on. In the example of 10 plus 2 per level at level 20, it adds
        // 50 percent here.
        return hundredths(base.skill_damage) +
               from_points(StatPointRow::IntSkill, SaveModel::s_Hero_STAT_Int_VALUE + gear.m_Int) +
               hundredths(gear.m_SkillDamgUp) + hundredths(relics.m_SkillDamgUp) + hundredths(focus_percent(0));
    }

    float interval() const {
        float seconds = base.interval;
        if (running(HERO_SKILL::SKILL_5)) seconds -= kHasteSeconds;
        // The base is dropped altogether. Unless the bonuses below sum to less than zero, the
        // result is then the minimum interval.
        if (running(HERO_SKILL::SKILL_11)) seconds = 0;
        return std::max(seconds - gear.m_AtsUp - relics.m_AtsUp - from.collection.m_AtsUp, kMinInterval);
    }

    HeroStats all() const {
        const HeroEquipItemAddStatClass &vip = from.vip, &book = from.collection;
        // The caps apply to the finished sums, so an evasion of 40 + 15 ends at 50, and they bound
        // only from above. Critical damage has no cap. The relics' evasion is cut to a whole
        // number before it is added, so its fraction never joins that of another source.
        return {
            .attack = attack(),
            .defence = defence(),
            .hit_points = hit_points(),
            .critical_rate = std::min(kMaxChance, base.critical_rate + buffs.p_CRI_Rate + vip.m_CriRateUp +
                                                      gear.m_CriRateUp + relics.m_CriRateUp + book.m_CriRateUp),
            .critical_damage = critical_damage(),
            .accuracy = std::min(kMaxChance, base.accuracy + book.m_AccUp + vip.m_AccUp + buffs.p_ACC +
                                                 from.trial.m_AccUp + gear.m_AccUp),
            .evasion = std::min(kMaxAvoidance, base.evasion + gear.m_EvaUp + book.m_EvaUp + to_long(relics.m_EvaUp)),
            .reduction = std::min(kMaxAvoidance, base.reduction + gear.m_DrdUp + relics.m_DrdUp + book.m_DrdUp),
            .range = base.range,
            .interval = interval(),
            .skill_damage = skill_damage(),
            .enemy_defence_cut = relics.m_EnemyDefDown,
            .enemy_defence_cut_percent = relics.m_EnemyDefDownPercent + book.m_EnemyDefDownPercent,
            .rune_pieces = vip.m_AddRunePiece,
            .experience_percent = vip.m_AddExp + from.booster.m_AddExp + gear.m_AddExp,
            .gold = from.symbol_gold + vip.m_AddGold + from.booster.m_AddGold + gear.m_AddGold,
        };
    }
};

}  // namespace

// All starting values come from column 0. Interval and range are read as real numbers because they
// carry fractions; the others are whole.
HeroStatTables::HeroStatTables(const Table& start_ability, const Table& stat_values, const Table& treasure_grades) {
    const auto whole = [&](StartRow row) { return row_of(start_ability, row).int64(0); };
    attack = whole(StartRow::Attack);
    defence = whole(StartRow::Defence);
    hit_points = whole(StartRow::HitPoints);
    accuracy = whole(StartRow::Accuracy);
    critical_rate = whole(StartRow::CriticalRate);
    critical_damage = whole(StartRow::CriticalDamage);
    skill_damage = whole(StartRow::SkillDamage);
    evasion = whole(StartRow::Evasion);
    reduction = whole(StartRow::Reduction);
    interval = row_of(start_ability, StartRow::Interval).real(0);
    range = row_of(start_ability, StartRow::Range).real(0);

    // The position in the table is the StatPointRow, so the two orders must match.
    for (int row = 0; row < std::ssize(per_point); ++row) per_point[row] = row_of(stat_values, row).real(0);
    for (const CustomDic& row : treasure_grades) {
        using enum TreasureCol;
        // Rows are kept in table order, because treasure_bonus finds grade 1 at index 0.
        treasures.push_back({{row.int64(Attack), row.int64(Defence), row.int64(HitPoints)},
                             {row.int64(AttackStep), row.int64(DefenceStep), row.int64(HitPointStep)},
                             row.int32(AppraisalPercent)});
    }
}

// The table needs at least one row, as the clamp below has no valid range otherwise.
TreasureBonus treasure_bonus(const HeroStatTables& tables) {
    TreasureBonus bonus;
    const int rows = static_cast<int>(tables.treasures.size());
    for (const int treasure : {kWeapon, kArmour, kHelmet}) {
        // A grade that the table lacks counts as the nearest one; without stats there would be no battle at all.
        const auto& grade = tables.treasures.at(std::clamp(SaveModel::s_Treasure_Grade_VALUE[treasure], 1, rows) - 1);
        // The flat part belongs to the treasure's own stat: a base of 100 with 10 per level at
        // upgrade 5 gives 150.
        bonus.flat[treasure] =
            grade.base[treasure] + grade.per_level[treasure] * SaveModel::s_Treasure_Upgrade_VALUE[treasure];
        // The appraisals of each treasure serve all three stats in turn. Four steps add rows 0 and
        // 3 to attack, row 1 to defence and row 2 to hit points. Limiting the steps to the row
        // count keeps the index inside the table.
        for (int step = 0; step < std::min(SaveModel::s_Treasure_Appraise_VALUE[treasure], rows); ++step) {
            bonus.percent[step % 3] += tables.treasures[step].appraisal_percent;
        }
    }
    return bonus;
}

HeroStats hero_stats(const HeroStatTables& tables, const TreasureBonus& treasures, const StatSources& sources) {
    // The Aggregation holds references to the arguments, so it must not outlive this call; the
    // stats it returns are values.
    return Aggregation{tables, treasures, sources}.all();
}

MercenaryRates mercenary_rates(const CustomDic& soldier) {
    using enum RateCol;
    // Percentages become fractions here, except the critical rate, which stays a whole percent
    // like the hero's. Interval and range are taken as they stand.
    return {.attack = hundredths(soldier.int32(Attack)),
            .interval = soldier.real(Interval),
            .range = soldier.real(Range),
            .accuracy = hundredths(soldier.int32(Accuracy)),
            .critical_damage = hundredths(soldier.int32(CriticalDamage)),
            .skill_damage = hundredths(soldier.int32(SkillDamage)),
            .critical_rate = soldier.int64(CriticalRate)};
}
