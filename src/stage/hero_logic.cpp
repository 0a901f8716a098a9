/*
 * Reads the stat tables once, then works out the hero's stats afresh on each call of
 * MainStatLogic. Sources collects what the other components grant at that moment, and hero_stats
 * combines it with the tables and the treasure bonus into the shared stats_. Nothing is carried
 * over from the previous sum, so a bonus that ends is gone with the next one.
 */
#include "stage/hero_logic.h"

#include "equipment/hero_equip.h"
#include "growth/collection_book.h"
#include "growth/relic_screen.h"
#include "growth/symbol_screen.h"
#include "growth/vip_medals.h"
#include "stage/game_manager.h"
#include "units/booster.h"
#include "units/hero.h"
#include "units/mercenary.h"
#include "units/model/hero_skill.h"
#include "units/model/unit_tables.h"
#include "units/skill_trial.h"

void Scr_Logic::OnCreate() {
    S = this;
    HeroStatValueList = Scr_CsvReader::Read(CSVLIST::HeroStatVal);
    tables_ = {Scr_CsvReader::Read(CSVLIST::HeroStartAbillity), HeroStatValueList,
               Scr_CsvReader::Read(CSVLIST::TreasureUpGradeInfo)};
    // The two percentages are taken out of the skill's row here, so the sum of each frame need not
    // search the table.
    const CustomDic focus = row_of(Scr_CsvReader::Read(CSVLIST::HeroSkillInfo), HERO_SKILL::SKILL_6);
    focus_base_ = focus.int64(SkillCol::BasePercent);
    focus_per_level_ = focus.int64(SkillCol::PercentPerLevel);
    ReadMercenaries();
}

void Scr_Logic::ReadMercenaries() {
    CharacterInfoList = Scr_CsvReader::Read(CSVLIST::SoldierInfo);
    for (std::size_t kind = 0; kind < rates_.size(); ++kind) {
        // A kind without a row gets default rates, which also wipes whatever an earlier reading
        // left there.
        rates_[kind] = kind < CharacterInfoList.size() ? mercenary_rates(CharacterInfoList[kind]) : MercenaryRates{};
    }
}

void Scr_Logic::TreasureLogic() {
    treasures_ = treasure_bonus(tables_);
}

StatSources Scr_Logic::Sources() const {
    StatSources sources{.focus_base = focus_base_, .focus_per_level = focus_per_level_};
    // Each component is tested because it may not exist; its part of the sources then keeps its
    // default.
    if (Scr_HeroEquip::S) sources.equipment = Scr_HeroEquip::S->m_CharEquipItemAddStatList;
    if (Scr_Treasure::S) sources.relics = Scr_Treasure::S->m_SpoilAddStatusList;
    if (Scr_Dictionary::S) sources.collection = Scr_Dictionary::S->m_ColletionBuffStatList;
    if (Scr_VipMedalBuff::S) sources.vip = Scr_VipMedalBuff::S->m_VipMedalBuffAddStatList;
    if (Scr_CharEquip::S && GameManager::S) {
        for (const Ref<Scr_Char>& mercenary : GameManager::S->m_SpawnCharList) {
            // Counted for each mercenary on the field, not for each kind: two of one kind with 5
            // gold add 10.
            sources.symbol_gold +=
                Scr_CharEquip::S->m_CharEquipItemAddStatList.at(index_of(mercenary->m_CharName)).m_AddGold;
        }
    }
    if (Scr_HeroBooster::S) sources.booster = Scr_HeroBooster::S->m_HeroBoosterAddStatList;
    if (Scr_SkillTest::S) sources.trial = Scr_SkillTest::S->m_SkillTestAddStatList;
    if (Scr_Hero::S) {
        sources.buffs = Scr_Hero::S->m_BuffList;
        sources.speed_skill_running = Scr_Hero::S->Hero_SpeedUp;
    }
    return sources;
}

void Scr_Logic::MainStatLogic() {
    TreasureLogic();
    // hero_stats takes the treasure bonus as input, so that has to be renewed first.
    stats_ = hero_stats(tables_, treasures_, Sources());
    // The exchange hands back the old flag, so ActionHero runs after the first sum only, when
    // stats_ is already filled.
    if (!std::exchange(p_IsGameStart, true)) GameManager::S->ActionHero();
}
