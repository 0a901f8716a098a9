/*
 * Reads the battle's tables into StageTables and picks rows from them. ReadTables has to run
 * before any lookup. The lookups for floors, mines and stages also use the saved progress, so the
 * same call gives another row once that progress moves. Floor and mine rows are found by position,
 * while band rows are found by comparing the stage with their keys.
 */
#include "stage/model/tables.h"

#include "frame/model/save_data.h"

namespace {

// Numbered tables follow each other in the list of tables.
template <std::size_t Count>
void read_family(std::array<Table, Count>& tables, CSVLIST first) {
    // Adds i to the first table's number, so the members of a family must stay adjacent and in
    // order in CSVLIST; one moved elsewhere would load the wrong table into a slot.
    for (int i = 0; i < std::ssize(tables); ++i) {
        tables[i] = Scr_CsvReader::Read(static_cast<CSVLIST>(index_of(first) + i));
    }
}

GAME_PROP element_in(const CustomDic& row, TableIndex column) {
    // The column counts elements from 0, one lower than GAME_PROP does, so a stored 0 becomes the
    // enum's value 1.
    return static_cast<GAME_PROP>(row.int32(column) + 1);
}

}  // namespace

void StageTables::ReadTables() {
    using enum CSVLIST;
    ChapterPropInfoList = Scr_CsvReader::Read(ChapterInfo);
    MonsterTypeInfoList = Scr_CsvReader::Read(MonsterTypeInfo);
    StageMonsterInfoList = Scr_CsvReader::Read(ChapterMonsterInfo);
    BossMonsterInfoList = Scr_CsvReader::Read(BossMonsterInfo);
    MaterialMonsterInfoList = Scr_CsvReader::Read(MaterialMonsterInfo);
    LabyrinthMonsterInfoList = Scr_CsvReader::Read(MazeMonsterInfo);
    read_family(StageMonsterSpawnList, Chapter01Spawn);
    read_family(StageMonsterStatList, Chapter01MonsterStat);
    BossMonsterStatList = Scr_CsvReader::Read(BossInfo);
    LabyrinthMonsterStatList = Scr_CsvReader::Read(MazeInfo);
    read_family(MaterialMonsterStatList, MaterialGoldInfo);
    MonsterGoldDropInfoList = Scr_CsvReader::Read(DropGoldVal);
    MonsterRuneDropInfoList = Scr_CsvReader::Read(DropRunesVal);
    MonsterDropRateInfoList = Scr_CsvReader::Read(DropInfo);
    RewardOffValList = Scr_CsvReader::Read(RewardOffVal);
    RelicInfoList = Scr_CsvReader::Read(ArtifactInfo);
}

const Table& StageTables::kinds(STAGE_TYPE type) const {
    switch (type) {
        case STAGE_TYPE::BOSS: return BossMonsterInfoList;
        case STAGE_TYPE::MATERIAL: return MaterialMonsterInfoList;
        case STAGE_TYPE::LABYRINTH: return LabyrinthMonsterInfoList;
        default: return StageMonsterInfoList;
    }
}

const CustomDic& StageTables::boss_floor() const {
    // Floors count from 1 and rows from 0, so floor 1 reads row 0.
    return row_of(BossMonsterStatList, SaveModel::s_BossStep - 1);
}

const CustomDic& StageTables::labyrinth_floor() const {
    return row_of(LabyrinthMonsterStatList, SaveModel::s_LabyrinthStep - 1);
}

const CustomDic& StageTables::mine(Difficulty difficulty) const {
    return row_of(MaterialMonsterStatList.at(SaveModel::s_MaterialDungeonNum), difficulty);
}

GAME_PROP StageTables::element(STAGE_TYPE type, Difficulty difficulty) const {
    switch (type) {
        case STAGE_TYPE::BOSS: return element_in(boss_floor(), BossCol::Element);
        case STAGE_TYPE::LABYRINTH: return element_in(labyrinth_floor(), MazeCol::Element);
        case STAGE_TYPE::MATERIAL: {
            // The rows are grouped by difficulty, with one for each mine: mine 2 on Hard is row 2
            // + 3 * 2 = 8.
            const int kind = SaveModel::s_MaterialDungeonNum + kMineCount * index_of(difficulty);
            return element_in(row_of(MaterialMonsterInfoList, kind), KindCol::Element);
        }
        default: return element_in(row_of(ChapterPropInfoList, type), 0);
    }
}

const CustomDic* band_reaching(const Table& bands, std::int64_t stage) {
    // Takes the first match, so the rows must be sorted by rising key. With keys 10, 20 and 30,
    // stage 10 gets the first row, 11 the second, and 31 none.
    const auto found = std::ranges::find_if(bands, [&](const CustomDic& row) { return row.key_int64() >= stage; });
    // The pointer leads into `bands` and is good only while that table stays unchanged.
    return found == bands.end() ? nullptr : &*found;
}

const CustomDic& band_of(const Table& bands, std::int64_t stage) {
    const CustomDic* band = band_reaching(bands, stage);
    // Stages past the last key stay in the last band. The table must have at least one row, or the
    // index here would be -1.
    return band ? *band : row_of(bands, static_cast<int>(bands.size()) - 1);
}

std::int64_t current_stage(STAGE_TYPE type) {
    return is_chapter(type) ? SaveModel::s_NormalStage_VALUE[index_of(type)] : 0;
}
