/*
 * Works out which enemies come, how strong they are and which way they go. Stats are taken from
 * the row that the saved progress points at, so they have to be asked for again after it moves.
 * Chapters and labyrinths order their enemies differently: a chapter looks up each spawn by its
 * number, while a labyrinth floor is laid out and shuffled as one whole list.
 */
#include "stage/model/waves.h"

#include "engine/core/random.h"
#include "frame/model/save_data.h"

namespace {

EnemyStats floor_stats(const CustomDic& floor) {
    return {.hit_points = floor.int64(FloorCol::HitPoints),
            .defence = floor.int64(FloorCol::Defence),
            .attack = floor.int64(FloorCol::Attack),
            .evasion = floor.int64(FloorCol::Evasion)};
}

EnemyStats mine_stats(const CustomDic& mine) {
    return {.hit_points = mine.int64(MineCol::HitPoints),
            .defence = mine.int64(MineCol::Defence),
            .attack = mine.int64(MineCol::Attack),
            .evasion = mine.int64(MineCol::Evasion)};
}

EnemyStats chapter_stats(const Table& bands, std::int64_t stage) {
    const CustomDic& band = band_of(bands, stage);
    const std::int64_t stages_in = stage - band.int64(BandCol::FirstStage);
    // Only the hit points grow within a band. With 100 hit points, 10 more per stage and a first
    // stage of 51, stage 60 gives 100 + 10 * 9 = 190. Past the last band its row still applies,
    // and the hit points go on growing.
    return {.hit_points = band.int64(BandCol::HitPoints) + band.int64(BandCol::HitPointsPerStage) * stages_in,
            .defence = band.int64(BandCol::Defence),
            .attack = band.int64(BandCol::Attack),
            .evasion = band.int64(BandCol::Evasion),
            .experience = band.int64(BandCol::Experience)};
}

}  // namespace

Road walking_road(std::string_view stored) {
    Road road = parse_road(stored);
    // A blocked road stays empty, since back() needs at least one cell. Otherwise the added cell
    // lies one column to the left of the last.
    if (!road.empty()) road.push_back(road.back() + Cell{0, -1});
    return road;
}

Road flying_lane(int row) {
    Road lane;
    // Runs from the rightmost column to the goal column, which is included, so a flyer needs no
    // extra step as a walker does.
    for (int column = kGridColumns - 1; column >= kGoalColumn; --column) lane.push_back({row, column});
    return lane;
}

EnemyStats enemy_stats(const StageTables& tables, STAGE_TYPE type, Difficulty difficulty) {
    switch (type) {
        case STAGE_TYPE::BOSS: return floor_stats(tables.boss_floor());
        case STAGE_TYPE::LABYRINTH: return floor_stats(tables.labyrinth_floor());
        case STAGE_TYPE::MATERIAL: return mine_stats(tables.mine(difficulty));
        default: return chapter_stats(tables.StageMonsterStatList.at(index_of(type)), current_stage(type));
    }
}

EnemyStats summoned_stats(const StageTables& tables) {
    EnemyStats stats = floor_stats(tables.boss_floor());
    // Multiplying before dividing keeps the integer result close to 40%: 7 becomes 28 / 10 = 2.
    // Evasion is not scaled.
    for (std::int64_t* value : {&stats.hit_points, &stats.defence, &stats.attack}) *value = *value * 4 / 10;
    return stats;
}

std::optional<ENEMY_TYPE> enemy_type_named(std::string_view word) {
    static constexpr std::array<std::string_view, count_of<ENEMY_TYPE>> kWords = {"소형", "일반", "비행", "거대",
                                                                                  "보스"};
    const auto found = std::ranges::find(kWords, word);
    if (found == kWords.end()) return std::nullopt;
    // The position of the word becomes the enum value, so kWords must follow the order of
    // ENEMY_TYPE.
    return static_cast<ENEMY_TYPE>(found - kWords.begin());
}

int chapter_spawn(const StageTables& tables, STAGE_TYPE chapter, int index) {
    const CustomDic& order = band_of(tables.StageMonsterSpawnList.at(index_of(chapter)), current_stage(chapter));
    // The row repeats once it is used up: with 8 values, spawn 8 takes the first again. The lower
    // limit of 1 avoids a division by zero on a row without values.
    return order.int32(index % std::max(1, static_cast<int>(order.m_ValList.size())));
}

std::array<Troop, kLabyrinthKindCount> labyrinth_troops(const CustomDic& floor) {
    std::array<Troop, kLabyrinthKindCount> troops{};
    for (int i = 0; i < kLabyrinthKindCount; ++i) {
        // Kinds and counts alternate in the columns: the third troop has its kind in column 8 and
        // its count in column 9. The fifth ends at column 13, just before RewardWord.
        troops[i] = {floor.int32(index_of(MazeCol::FirstKind) + 2 * i),
                     floor.int32(index_of(MazeCol::FirstCount) + 2 * i)};
    }
    return troops;
}

std::vector<int> labyrinth_order(const CustomDic& floor) {
    std::vector<int> order;
    for (const Troop& troop : labyrinth_troops(floor)) order.insert(order.end(), troop.count, troop.kind);
    const int count = static_cast<int>(order.size());
    // Each swap partner lies strictly later, which is what moves every entry from its place;
    // allowing i itself would let some stay. A place can still get another enemy of the same kind.
    for (int i = 0; i + 1 < count; ++i) std::swap(order[i], order[random_int(i + 1, count)]);
    return order;
}

const SpeedStep& chosen_speed() {
    // Saved steps count from 1. Anything outside 1 to 3 is pulled to the nearest end, so a saved 0
    // gives the first speed.
    return kSpeedSteps[std::clamp(SaveModel::s_SpeedUpStepVal, 1, static_cast<int>(kSpeedSteps.size())) - 1];
}
