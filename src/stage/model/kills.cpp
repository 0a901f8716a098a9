/*
 * Kills are turned into progress and rewards here. The counting functions advance counters in the
 * save model and report when one reaches its goal, while the drop, gold and experience functions
 * only look values up. offline_earnings multiplies those values by counts per minute and returns
 * the sums without adding them to the save.
 */
#include "stage/model/kills.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "frame/model/save_data.h"
#include "stage/model/dungeons.h"

namespace {

// The order is that of the rows in RewardOffValList.
enum class OfflineRow { Gold, RunePieces, Iron, Experience, Kills };

constexpr int kKillsPerRiceCake = 50;
constexpr int kKillMission = 0;  // among the daily, the weekly and the festival's missions alike
constexpr int kAchievementsPerVipStep = 8;
constexpr int kKillAchievementCount = 24;

// The kills must rise from entry to entry, since the last one marks the end of counting. They are
// also multiples of 10, so that a test build's steps of 10 from zero land on each of them.
constexpr std::array<Gift, 7> kGifts = {{
    {80, HeroItemType::Armor, Rarity::Tear1},
    {140, HeroItemType::Helmet, Rarity::Tear1},
    {200, HeroItemType::Glove, Rarity::Tear1},
    {300, HeroItemType::Boots, Rarity::Tear1},
    {500, HeroItemType::Weapon, Rarity::Tear2},
    {700, HeroItemType::Glove, Rarity::Tear2},
    {1000, HeroItemType::Boots, Rarity::Tear2},
}};

// The limits are inclusive: the 200th potion in hand still leaves the price at 1000 kills, the
// 201st raises it to 3000.
int kills_per_potion(int potions_held) {
    if (potions_held <= 200) return 1000;
    if (potions_held <= 500) return 3000;
    return potions_held <= 1000 ? 7000 : 20000;
}

bool count_towards(int& kills, int needed, int& reward) {
    if (++kills < needed) return false;
    // Kills beyond the need are kept. If spending potions lowers the need from 3000 to 1000 at
    // 2500 kills, the next kill pays one potion and leaves 1501, and the one after pays another.
    kills -= needed;
    ++reward;
    return true;
}

int offline_band(std::int64_t stage) {
    if (stage <= 500) return 0;
    return stage <= 1500 ? 1 : 2;
}

}  // namespace

bool count_towards_rice_cake() {
    return count_towards(SaveModel::s_RiceCakeKillCount, kKillsPerRiceCake, SaveModel::s_RiceCake_VALUE);
}

bool count_towards_potion(STAGE_TYPE type) {
    if (type != STAGE_TYPE::NORMAL_4 && type != STAGE_TYPE::NORMAL_5) return false;
    int& potions = SaveModel::s_Potion_VALUE;
    return count_towards(SaveModel::s_PotionEnemyKillCount, kills_per_potion(potions), potions);
}

std::optional<Gift> count_towards_gift(bool test_build) {
    std::int64_t& kills = SaveModel::s_GiftEnemyKillCount;
    if (kills >= kGifts.back().kills) return std::nullopt;
    kills += test_build ? 10 : 1;
    // A gift is found only when the count equals its kills exactly, so it is given once, as the
    // count passes.
    const auto gift = std::ranges::find(kGifts, kills, &Gift::kills);
    return gift == kGifts.end() ? std::nullopt : std::optional(*gift);
}

void count_towards_festival(bool test_build) {
    SaveModel::AddChuSeokProgress(kKillMission, test_build ? 10000 : 1);
}

void count_towards_goals(int vip_step, bool test_build) {
    const int kills = test_build ? 50000 : 1;
    // The counts are never reset by time alone, and a test build's steps would soon overflow them.
    const auto raise = [&](int& count) { count = to_int(static_cast<double>(count) + kills); };
    raise(SaveModel::s_Mission_Normal_Val[kKillMission]);
    raise(SaveModel::s_Mission_Week_Val[kKillMission]);

    const int achievement = SaveModel::s_AchievementsIndex;
    // Steps open achievements in groups of eight: index 10 gives 10 / 8 = 1 and needs VIP step 1.
    // Below that, kills are not counted towards it.
    if (achievement < kKillAchievementCount && achievement / kAchievementsPerVipStep <= vip_step) {
        SaveModel::s_AchievementsCount += kills;
    }
    for (const STAGE_TYPE dungeon : kDungeons) tickets_of(dungeon).add_kills(kills);
}

Drop drop_at(const Table& weights, STAGE_TYPE chapter, int roll) {
    const int rows = static_cast<int>(weights.size());
    int row = 0;
    for (int sum = 0; row < rows; ++row) {
        // Weights are added up until they exceed the roll. With 5, 10 and 85, a roll of 7 passes
        // the first sum of 5 and stops at 15, in row 1. A roll beyond the total leaves row equal
        // to rows, which pays nothing.
        sum += weights[row].int32(chapter);
        if (sum > roll) break;
    }
    const bool pays = row < std::min(rows, index_of(DropKind::Nothing));
    return {pays ? static_cast<DropKind>(row) : DropKind::Nothing, rows > 1 && row >= rows - 1};
}

std::int64_t gold_per_kill(const StageTables& tables, STAGE_TYPE type, std::int64_t bonus) {
    if (!is_chapter(type)) return bonus;
    const Table& bands = tables.MonsterGoldDropInfoList;
    const std::int64_t gold = band_of(bands, current_stage(type)).int64(type);
    // A band with 0 gold for this chapter takes the last band's value; the bonus is added in
    // either case.
    return (gold != 0 ? gold : bands.back().int64(type)) + bonus;
}

std::int64_t rune_pieces_per_drop(const StageTables& tables, STAGE_TYPE type, std::int64_t bonus) {
    return is_chapter(type) ? row_of(tables.MonsterRuneDropInfoList, type).int64(0) + bonus : 0;
}

std::int64_t experience_per_kill(const StageTables& tables, STAGE_TYPE type) {
    if (!is_chapter(type)) return 0;
    const CustomDic* band = band_reaching(tables.StageMonsterStatList[index_of(type)], current_stage(type));
    return band ? band->int64(BandCol::Experience) : 0;
}

std::string OfflineEarnings::text() const {
    return fmt::format("{} 분\n{}\n{}\n{}\n{}\n{} 마리\n", minutes, grouped_text(gold), grouped_text(rune_pieces),
                       grouped_text(iron), grouped_text(experience), grouped_text(kills));
}

OfflineEarnings offline_earnings(const StageTables& tables, STAGE_TYPE type, int minutes, std::int64_t gold_bonus,
                                 std::int64_t rune_bonus) {
    // Stages up to 500 use column 0, up to 1500 column 1, and later ones column 2.
    const int band = offline_band(current_stage(type));
    const auto count = [&](OfflineRow row) { return row_of(tables.RewardOffValList, row).int64(band) * minutes; };
    // Ten gold kills a minute over 30 minutes at 50 gold each make 15000. Iron and kills are plain
    // counts, so nothing multiplies them further.
    return {.minutes = minutes,
            .gold = count(OfflineRow::Gold) * gold_per_kill(tables, type, gold_bonus),
            .rune_pieces = count(OfflineRow::RunePieces) * rune_pieces_per_drop(tables, type, rune_bonus),
            .iron = count(OfflineRow::Iron),
            .experience = count(OfflineRow::Experience) * experience_per_kill(tables, type),
            .kills = count(OfflineRow::Kills)};
}
