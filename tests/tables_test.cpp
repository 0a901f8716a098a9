// Every balance table against what its readers rely on. A fault names the table, the row and the column, so that
// whoever tunes a number sees at once what broke.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/content.h"
#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "equipment/model/forge.h"
#include "frame/model/table.h"
#include "shop/model/random_boxes.h"

namespace {

// A letter for the key and for each value cell: i a 32-bit whole number, l a 64-bit one, r any number, t a text
// that is not empty, - anything. A final + repeats the letter before it, once or more.
struct Shape {
    CSVLIST table;
    int least, most;  // rows; most 0 for no limit
    std::string_view cells;
};

using enum CSVLIST;
constexpr int kAny = 0;

// clang-format off
constexpr std::array kShapes = std::to_array<Shape>({
    {MercenarySymbolSubOption, 6, 6, "tr"}, {MercenarySymbolMainOption, 12, 12, "it"},
    {MercenaryUpgradePercent, 20, 20, "iiiii"}, {RunesCreateInfo, 14, 14, "tiittii"},
    {ItemUpgradeRate, 20, 20, "iiiiii"},
    {WeaponInfo, 5, 5, "iiiiii"}, {ArmorInfo, 5, 5, "iiiiii"}, {HelmetInfo, 5, 5, "iiiiii"},
    {GloveInfo, 5, 5, "irriii"}, {BootsInfo, 5, 5, "iiiiii"},
    {EquipmentGradeInfo, 5, 5, "ti"}, {EquipmentGradeUpInfo, 4, 4, "iii"},
    {RunesUpgradeInfo, 20, 20, "iiiiiiiiiiiiiiii"}, {TreasureUpGradeInfo, 10, 10, "iiiiiiiiiii"},
    {HeroLevelExp, 1, kAny, "ii"}, {LevelUpProduct, 0, kAny, "-"}, {SecretShop, 0, kAny, "-"},
    {HeroSkillInfo, 12, 12, "itiiii"}, {HeroStartAbillity, 11, 11, "tr"}, {MonsterTypeInfo, 5, 5, "trr"},
    {HeroStatVal, 5, 5, "tr"}, {TrapInfo, 8, 8, "ttriiiii"},
    {MazeMonsterInfo, 11, 11, "tttrrrir"}, {BossMonsterInfo, 7, 7, "tttrrrir"},
    {MaterialMonsterInfo, 9, 9, "tttrrrirr"}, {ChapterMonsterInfo, 40, 40, "tttrrrir"},
    {AchievementInfo, 24, 24, "iiil"}, {GrowFundInfo, 5, 5, "iiiiiiiiiiiii"}, {ChapterChangeInfo, 1, kAny, "ii"},
    {EventBluemarbleInfo, 1, kAny, "iii"}, {EventRouletteInfo, 1, kAny, "iii"}, {EventDestinyInfo, 9, 9, "iii"},
    {QuestDayInfo, 5, 5, "tiii"}, {QuestWeekInfo, 5, 5, "tiii"}, {QuestChapterReward, 5, 5, "iliiiii"},
    {ShopEtcInfo, 3, 3, "ti"}, {ShopPackageInfo, 3, 3, "tit"}, {ShopDiaInfo, 4, 4, "iii"},
    {ShopNomalInfo, 6, 6, "tillllll"}, {Day8Info, 8, 8, "iil"}, {VipShop, 6, 6, "ti"}, {EventChuSeok, 8, 8, "iii"},
    {IngridSkillInfo, 2, 2, "itiii"}, {BoilerSkillInfo, 2, 2, "itiii"}, {CrishaSkillInfo, 2, 2, "itiii"},
    {ScoidSkillInfo, 2, 2, "itiii"}, {MustSkillInfo, 2, 2, "itiii"}, {ZeidSkillInfo, 2, 2, "itiii"},
    {EllinSkillInfo, 2, 2, "itiii"}, {GardSkillInfo, 2, 2, "itiii"}, {JupySkillInfo, 2, 2, "itiii"},
    {AtenaSkillInfo, 2, 2, "itiii"}, {LioSkillInfo, 2, 2, "itiii"}, {ZandaikSkillInfo, 2, 2, "itiii"},
    {Chapter01Spawn, 1, kAny, "lii+"}, {Chapter02Spawn, 1, kAny, "lii+"}, {Chapter03Spawn, 1, kAny, "lii+"},
    {Chapter04Spawn, 1, kAny, "lii+"}, {Chapter05Spawn, 1, kAny, "lii+"},
    {Chapter01MonsterStat, 1, kAny, "llllllli"}, {Chapter02MonsterStat, 1, kAny, "llllllli"},
    {Chapter03MonsterStat, 1, kAny, "llllllli"}, {Chapter04MonsterStat, 1, kAny, "llllllli"},
    {Chapter05MonsterStat, 1, kAny, "llllllli"},
    {BossInfo, 100, 100, "illliiiii"}, {MazeInfo, 100, 100, "illliiiiiiiiiiitli"},
    {MaterialGoldInfo, 3, 3, "tiilllili"}, {MaterialRunesInfo, 3, 3, "tiilllili"},
    {MaterialSteelInfo, 3, 3, "tiilllili"},
    {ArtifactInfo, 12, 12, "ttii"}, {ArtifactBuffInfo, 10, 10, "itrr"}, {SoldierInfo, 12, 12, "tirriiii-iii"},
    {DropInfo, 5, 5, "tiiiii"}, {DropGoldVal, 1, kAny, "llllll"}, {DropRunesVal, 5, 5, "ii"},
    {DropEquipmentWhatItem, 5, 5, "ti"}, {DropEquipmentWhatGrade, 5, 5, "tiiiii"},
    {DropEquipmentWhatStar, 1, 5, "iiiiii"},
    {RandomBoxHeroEquipment1, 5, 5, "ti"}, {RandomBoxHeroEquipment2, 5, 5, "ti"},
    {RandomBoxSoldierSymbol, 3, 3, "ii"}, {SpecialRandomBox, 2, 2, "ti"},
    {SellHeroEquipmentRandomBoxPoint, 5, 5, "tiiiiiii"}, {SellSoldierSymbolRandomBoxPoint, 3, 3, "ii"},
    {RewardOffVal, 5, 5, "tiii"}, {CollectionInfo, 21, 21, "itrt"}, {HardshipInfo, 4, 4, "ti"},
    {HeroSkinInfo, 1, 1, "tiiii"}, {SoldierSkinInfo, 12, 12, "tiiii"}, {RandomEvolutionRateInfo, 5, 5, "tiiii"},
    {GetMethodEquipmentInfo, 25, 25, "tttt"}, {GetMethodRunesInfo, 13, 13, "ttt"},
    {GetMethodSymbolInfo, 12, 12, "ttt"}, {AccessoryVal, 3, 3, "ti"},
    {AccessoryMainOtionInfo, 4, 4, "tiiiiiiiiiiiiiiiiiiiii"}, {AccessorySubOtionInfo, 13, 13, "tiiiiiiiiiiiiiiiiiiiii"},
    {AccessoryUpGradeInfo, 3, 3, "tiiiiiiiiiiiiiiiiiiiii"}, {AccessoryName, 2, 2, "ttttt"},
    {AccessoryCreateRate, 1, 4, "ii"}, {OptionChangeVal, 2, 2, "tiiiiiiiiiiiiiiiiiiiii"},
    {ComposeWhatItemInfo, 5, 5, "ti"}, {ChapterInfo, 5, 5, "ti"},
});
// clang-format on

static_assert(kShapes.size() == count_of<CSVLIST>);

// A table with the header that names its columns, and a place for each of its cells in a message.
struct Sheet {
    std::string name;
    std::vector<std::string> header;
    Table rows;

    static Sheet parse(std::string name, std::string_view text) {
        const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
        return {std::move(name), split(first.starts_with("\xEF\xBB\xBF") ? first.substr(3) : first, ','),
                Scr_CsvReader::Parse(text)};
    }
    static Sheet of(CSVLIST table) {
        const std::string name(name_of(table));
        return parse(name, read_file(content_folder() / "CSV" / (name + ".csv")));
    }

    // Column -1 is the key.
    std::string where(int row, int column) const {
        const int file_column = column + 1;
        const std::string title = file_column < std::ssize(header)
                                      ? header[file_column]
                                      : fmt::format("{}+{}", header.back(), file_column - header.size() + 1);
        return fmt::format("{}, row {} (key \"{}\"), column {}", name, row, rows.at(row).m_Key, title);
    }
    const std::string& cell(int row, int column) const {
        return column < 0 ? rows.at(row).m_Key : rows.at(row).m_ValList.at(column);
    }
    double number(int row, int column) const {
        if (const auto value = try_parse_float(cell(row, column))) return *value;
        ADD_FAILURE() << where(row, column) << ": \"" << cell(row, column) << "\" is not a number";
        return 0;
    }
    int size() const { return static_cast<int>(rows.size()); }
};

bool fits(char kind, const std::string& cell) {
    switch (kind) {
        case 'i': return try_parse_int(cell).has_value();
        case 'l': return try_parse_long(cell).has_value();
        case 'r': return try_parse_float(cell).has_value();
        case 't': return !cell.empty();
        default: return true;
    }
}

// What is wrong with the table's rows and cells, one line for each fault.
std::vector<std::string> faults_of(const Sheet& sheet, const Shape& shape) {
    std::vector<std::string> faults;
    if (sheet.size() < shape.least || (shape.most != kAny && sheet.size() > shape.most)) {
        faults.push_back(fmt::format("{}: {} rows, where its readers take {} to {}", sheet.name, sheet.size(),
                                     shape.least, shape.most == kAny ? "any number" : std::to_string(shape.most)));
    }
    const bool repeats = shape.cells.ends_with('+');
    const std::string_view kinds = repeats ? shape.cells.substr(0, shape.cells.size() - 1) : shape.cells;
    if (!repeats && kinds != "-" && std::ssize(sheet.header) != std::ssize(kinds)) {
        faults.push_back(fmt::format("{}: the header names {} columns, where there are {}", sheet.name,
                                     sheet.header.size(), kinds.size()));
    }
    for (int row = 0; row < sheet.size(); ++row) {
        const int cells = 1 + static_cast<int>(sheet.rows[row].m_ValList.size());
        if (kinds == "-") continue;
        if (repeats ? cells < std::ssize(kinds) : cells != std::ssize(kinds)) {
            // A comma inside a text splits it, so a row of the wrong length is the usual sign of one.
            faults.push_back(fmt::format("{}: {} cells, where there should be {}{}", sheet.where(row, -1), cells,
                                         kinds.size(), repeats ? " or more" : ""));
            continue;
        }
        for (int column = -1; column + 1 < cells; ++column) {
            const char kind = kinds[std::min<std::size_t>(column + 1, kinds.size() - 1)];
            if (!fits(kind, sheet.cell(row, column))) {
                static const std::map<char, std::string_view> kWanted = {
                    {'i', "a 32-bit whole number"}, {'l', "a whole number"}, {'r', "a number"}, {'t', "a text"}};
                faults.push_back(fmt::format("{}: \"{}\" is not {}", sheet.where(row, column), sheet.cell(row, column),
                                             kWanted.at(kind)));
            }
        }
    }
    return faults;
}

// The sum of the cells of a column, from its first row.
double column_sum(const Sheet& sheet, int column) {
    double sum = 0;
    for (int row = 0; row < sheet.size(); ++row) sum += sheet.number(row, column);
    return sum;
}

void expect_in(const Sheet& sheet, int row, int column, const std::set<int>& allowed) {
    const int value = static_cast<int>(sheet.number(row, column));
    std::string listed;
    for (const int one : allowed) listed += (listed.empty() ? "" : ", ") + std::to_string(one);
    EXPECT_TRUE(allowed.contains(value)) << sheet.where(row, column) << ": " << value << " is not one of " << listed;
}

std::set<int> from_to(int first, int last) {
    std::set<int> values;
    for (int value = first; value <= last; ++value) values.insert(value);
    return values;
}

constexpr std::array kChapterSpawns = {Chapter01Spawn, Chapter02Spawn, Chapter03Spawn, Chapter04Spawn, Chapter05Spawn};
constexpr std::array kChapterStats = {Chapter01MonsterStat, Chapter02MonsterStat, Chapter03MonsterStat,
                                      Chapter04MonsterStat, Chapter05MonsterStat};
constexpr int kKindsPerChapter = 8;
constexpr int kStagesPerChapter = 3000;

// The tables of what can be bought, upgraded and sold again.
struct Economy {
    std::array<Sheet, 5> gear;  // weapon, armour, helmet, gloves, boots: Star,Base,PerLevel,SaleOre,EnhanceGold,Ore
    Sheet enhance_rates, symbol_levels, smith_prices, accessory_options, gear_points, symbol_points;

    static Economy shipped() {
        return {{Sheet::of(WeaponInfo), Sheet::of(ArmorInfo), Sheet::of(HelmetInfo), Sheet::of(GloveInfo),
                 Sheet::of(BootsInfo)},
                Sheet::of(ItemUpgradeRate),
                Sheet::of(MercenaryUpgradePercent),
                Sheet::of(AccessoryVal),
                Sheet::of(AccessoryCreateRate),
                Sheet::of(SellHeroEquipmentRandomBoxPoint),
                Sheet::of(SellSoldierSymbolRandomBoxPoint)};
    }
};

// One way round: a good is bought, made better or turned into another, and sold again. `paid` is what it costs
// in one currency, failed attempts included at their odds; `back` is what selling it gives in that currency more
// than selling what went in would have.
struct Round {
    std::string what, currency, where;
    double paid, back;
};

std::vector<Round> rounds_of(const Economy& economy) {
    enum GearCol { SaleOre = 2, EnhanceOre = 4 };
    enum SymbolCol { Ore = 0, SymbolSaleOre = 3 };
    std::vector<Round> rounds;
    // Gear: every level of a star bought with ore (and gold, which no sale gives back), then the next star, which
    // sells for more ore.
    const Sheet& rates = economy.enhance_rates;
    for (const Sheet& table : economy.gear) {
        for (int star = 1; star < table.size(); ++star) {
            double ore = 0;
            for (int level = 0; level < rates.size(); ++level) {
                ore += table.number(star - 1, EnhanceOre) * 100 / std::max(rates.number(level, star - 1), 1.0);
            }
            rounds.push_back({fmt::format("a {}-star item enhanced to the top and promoted", star), "ore",
                              table.where(star, SaleOre), ore,
                              table.number(star, SaleOre) - table.number(star - 1, SaleOre)});
        }
    }
    // Symbols: level L sells at row L - 1.
    const Sheet& levels = economy.symbol_levels;
    double ore = 0;
    for (int level = 1; level <= levels.size(); ++level) {
        ore += levels.number(level - 1, Ore) * 100 / std::max(levels.number(level - 1, -1), 1.0);
        rounds.push_back({fmt::format("a symbol upgraded to level {}", level), "ore",
                          levels.where(level - 1, SymbolSaleOre), ore,
                          levels.number(level - 1, SymbolSaleOre) - levels.number(0, SymbolSaleOre)});
    }
    // The smith's ring or necklace has a sub-option per star above the first, and sells as a weapon of its stars.
    const Sheet& options = economy.accessory_options;
    double weights = 0, sale = 0;
    for (int row = 0; row < options.size(); ++row) {
        weights += options.number(row, 0);
        sale += options.number(row, 0) * economy.gear[0].number(std::min(row + 1, economy.gear[0].size() - 1), SaleOre);
    }
    rounds.push_back({"an accessory from the smith", "ore", economy.smith_prices.where(0, 0),
                      economy.smith_prices.number(0, 0), sale / std::max(weights, 1.0)});
    // Synthesis takes eight items of the first rarities, worth their ore, for one of the first star.
    double least = std::numeric_limits<double>::max(), most = 0;
    for (const Sheet& table : economy.gear) {
        least = std::min(least, table.number(0, SaleOre));
        most = std::max(most, table.number(0, SaleOre));
    }
    rounds.push_back({"eight items synthesised into one", "ore", "the first rows' SaleOre",
                      least * m_SalePanel_SynthesisMaxCount, most});
    // The special box holds an item of the last rarity or a symbol with three sub-options, sold again for points.
    const Sheet& points = economy.gear_points;
    double best = 0;
    std::string where;
    for (int column = 0; column < std::ssize(points.rows.back().m_ValList); ++column) {
        if (points.number(points.size() - 1, column) >= best) {
            best = points.number(points.size() - 1, column);
            where = points.where(points.size() - 1, column);
        }
    }
    if (economy.symbol_points.number(economy.symbol_points.size() - 1, 0) > best) {
        best = economy.symbol_points.number(economy.symbol_points.size() - 1, 0);
        where = economy.symbol_points.where(economy.symbol_points.size() - 1, 0);
    }
    rounds.push_back({"a special box", "special points", where,
                      static_cast<double>(random_boxes::m_SpecialRandomBoxPointMax),
                      best + static_cast<double>(random_boxes::p_GetSpacialBoxPointRate)});
    return rounds;
}

// A round that gives back at least what it costs can be played for ever.
std::vector<std::string> profits_of(const Economy& economy) {
    std::vector<std::string> faults;
    for (const Round& round : rounds_of(economy)) {
        if (round.back < round.paid) continue;
        faults.push_back(fmt::format("{}: {} costs {:.0f} {} and gives back {:.0f}", round.where, round.what,
                                     round.paid, round.currency, round.back));
    }
    return faults;
}

}  // namespace

TEST(Tables, AFaultNamesItsTableRowAndColumn) {
    const Sheet sheet = Sheet::parse("Sample", "Name,Price,Rate\nsword,12,0.5\nbow,lots,0.5\nshield,3\n");
    const Shape shape{WeaponInfo, 4, 4, "tir"};
    EXPECT_EQ(faults_of(sheet, shape),
              (std::vector<std::string>{
                  "Sample: 3 rows, where its readers take 4 to 4",
                  R"(Sample, row 1 (key "bow"), column Price: "lots" is not a 32-bit whole number)",
                  R"(Sample, row 2 (key "shield"), column Name: 2 cells, where there should be 3)",
              }));
    EXPECT_EQ(Sheet::parse("Spawn", "UpToStage,Kinds\n5,1,2,x").where(0, 2),
              R"(Spawn, row 0 (key "5"), column Kinds+2)");
    EXPECT_EQ(faults_of(Sheet::parse("Spawn", "UpToStage,Kinds\n5,1,2,x"), {Chapter01Spawn, 1, 1, "lii+"}).size(), 1u);
}

TEST(Tables, EveryTableHasItsRowsAndCells) {
    for (const CSVLIST table : members_of<CSVLIST>()) {
        EXPECT_EQ(std::ranges::count(kShapes, table, &Shape::table), 1) << name_of(table) << " needs one shape";
    }
    for (const Shape& shape : kShapes) {
        const Sheet sheet = Sheet::of(shape.table);
        EXPECT_FALSE(sheet.header.empty()) << sheet.name << " has no header";
        for (const std::string& fault : faults_of(sheet, shape)) ADD_FAILURE() << fault;
    }
}

TEST(Tables, WeightsAddUp) {
    struct Weights {
        CSVLIST table;
        int first_column, last_column;
        double total;  // 0 when any sum above nothing will do
    };
    for (const auto& [table, first, last, total] : std::to_array<Weights>({
             {DropInfo, 0, 4, 10000},
             {DropEquipmentWhatItem, 0, 0, 100},
             {DropEquipmentWhatGrade, 0, 4, 10000},
             {DropEquipmentWhatStar, 0, 4, 10000},
             {RandomBoxHeroEquipment1, 0, 0, 10000},
             {RandomBoxHeroEquipment2, 0, 0, 10000},
             {RandomBoxSoldierSymbol, 0, 0, 10000},
             {RandomEvolutionRateInfo, 0, 3, 0},
             {AccessoryCreateRate, 0, 0, 0},
             {ComposeWhatItemInfo, 0, 0, 0},
         })) {
        const Sheet sheet = Sheet::of(table);
        for (int column = first; column <= last; ++column) {
            const double sum = column_sum(sheet, column);
            if (total > 0) {
                EXPECT_EQ(sum, total) << sheet.where(0, column) << " and below add up to " << sum;
            } else {
                EXPECT_GT(sum, 0) << sheet.where(0, column) << " and below weigh nothing";
            }
        }
    }
    // The synthesis help speaks of the two rarest results, so they must be possible.
    const Sheet compose = Sheet::of(ComposeWhatItemInfo);
    for (const int row : {3, 4}) EXPECT_GT(compose.number(row, 0), 0) << compose.where(row, 0);
    // The random promotion's fixed text: a one-star item turns into the first three rarities, a two-star one into
    // the first four.
    const Sheet evolution = Sheet::of(RandomEvolutionRateInfo);
    for (const auto& [column, rarities] : {std::pair{0, 3}, {1, 4}}) {
        for (int row = rarities; row < evolution.size(); ++row) {
            EXPECT_EQ(evolution.number(row, column), 0) << evolution.where(row, column);
        }
    }
    // Only gold is the last outcome of a drop.
    EXPECT_EQ(Sheet::of(DropInfo).rows.back().m_Key, "Gold");
}

TEST(Tables, StageKeysRiseAndReachTheLastStage) {
    for (const CSVLIST table : {Chapter01Spawn, Chapter02Spawn, Chapter03Spawn, Chapter04Spawn, Chapter05Spawn,
                                Chapter01MonsterStat, Chapter02MonsterStat, Chapter03MonsterStat, Chapter04MonsterStat,
                                Chapter05MonsterStat, DropGoldVal, HeroLevelExp, ChapterChangeInfo, ArtifactBuffInfo}) {
        const Sheet sheet = Sheet::of(table);
        for (int row = 1; row < sheet.size(); ++row) {
            EXPECT_GT(sheet.number(row, -1), sheet.number(row - 1, -1)) << sheet.where(row, -1) << " does not rise";
        }
        if (table != HeroLevelExp && table != ChapterChangeInfo && table != ArtifactBuffInfo) {
            EXPECT_GE(sheet.number(sheet.size() - 1, -1), kStagesPerChapter)
                << sheet.where(sheet.size() - 1, -1) << ": later stages have no row";
        }
    }
    const Sheet levels = Sheet::of(HeroLevelExp);
    for (int row = 0; row < levels.size(); ++row) EXPECT_GE(levels.number(row, 0), 1) << levels.where(row, 0);
}

TEST(Tables, EnemyStatsStayPositive) {
    enum Stat { HitPoints, HitPointsPerStage, FirstStage, Attack, Defence, Experience };
    for (const CSVLIST table : kChapterStats) {
        const Sheet sheet = Sheet::of(table);
        for (int row = 0; row < sheet.size(); ++row) {
            // Hit points are first + per stage * (stage - the band's first stage), and so least at its start.
            EXPECT_GT(sheet.number(row, HitPoints), 0) << sheet.where(row, HitPoints);
            EXPECT_GE(sheet.number(row, HitPointsPerStage), 0) << sheet.where(row, HitPointsPerStage);
            if (row > 0) {
                EXPECT_EQ(sheet.number(row, FirstStage), sheet.number(row - 1, -1) + 1)
                    << sheet.where(row, FirstStage) << " does not follow the band before";
            }
            for (const Stat stat : {Attack, Experience})
                EXPECT_GT(sheet.number(row, stat), 0) << sheet.where(row, stat);
        }
    }
}

TEST(Tables, ReferencesLeadToRowsThatExist) {
    const int chapter_kinds = Sheet::of(ChapterMonsterInfo).size();
    for (int chapter = 0; chapter < std::ssize(kChapterSpawns); ++chapter) {
        const Sheet sheet = Sheet::of(kChapterSpawns[chapter]);
        // Kinds are counted through all the chapters, eight to a chapter.
        const int first = kKindsPerChapter * chapter;
        for (int row = 0; row < sheet.size(); ++row) {
            for (int column = 0; column < std::ssize(sheet.rows[row].m_ValList); ++column) {
                const int kind = static_cast<int>(sheet.number(row, column));
                EXPECT_TRUE(kind >= first && kind < first + kKindsPerChapter && kind < chapter_kinds)
                    << sheet.where(row, column) << ": kind " << kind << " is not of this chapter";
            }
        }
    }

    const Sheet bosses = Sheet::of(BossInfo);
    const int boss_kinds = Sheet::of(BossMonsterInfo).size(), relics = Sheet::of(ArtifactInfo).size();
    enum BossCol { Kind = 4, Relic = 5, RelicCount = 6, Element = 7 };
    for (int row = 0; row < bosses.size(); ++row) {
        EXPECT_EQ(bosses.number(row, Kind), (static_cast<int>(bosses.number(row, -1)) - 1) % boss_kinds)
            << bosses.where(row, Kind) << ": the bosses come in turn, floor after floor";
        expect_in(bosses, row, Relic, from_to(0, relics - 1));
        EXPECT_GE(bosses.number(row, RelicCount), 1) << bosses.where(row, RelicCount);
        expect_in(bosses, row, Element, from_to(0, 2));
    }

    const Sheet floors = Sheet::of(MazeInfo);
    // The last kind is the enemy that another summons; no troop is made of it.
    const int maze_kinds = Sheet::of(MazeMonsterInfo).size() - 1;
    constexpr int kTroops = 5, kFirstTroop = 4, kRewardWord = 14, kMazeElement = 16, kTroopSize = 50;
    const std::set<std::string> words = {"골드",     "철광석",          "물약",  "장비 뽑기권",
                                         "행운코인", "전용장비 뽑기권", "다이아"};
    for (int row = 0; row < floors.size(); ++row) {
        double enemies = 0;
        for (int troop = 0; troop < kTroops; ++troop) {
            expect_in(floors, row, kFirstTroop + 2 * troop, from_to(0, maze_kinds - 1));
            enemies += floors.number(row, kFirstTroop + 2 * troop + 1);
        }
        EXPECT_EQ(enemies, kTroopSize) << floors.where(row, kFirstTroop + 1) << " and the other counts";
        EXPECT_TRUE(words.contains(floors.cell(row, kRewardWord))) << floors.where(row, kRewardWord);
        expect_in(floors, row, kMazeElement, from_to(0, 2));
    }

    // A mine's enemy is row mine + 3 * difficulty of the mine enemies.
    for (int mine = 0; const CSVLIST table : {MaterialGoldInfo, MaterialRunesInfo, MaterialSteelInfo}) {
        const Sheet sheet = Sheet::of(table);
        for (int row = 0; row < sheet.size(); ++row) {
            EXPECT_EQ(sheet.number(row, 0), mine + 3 * row) << sheet.where(row, 0);
        }
        ++mine;
    }
    const Sheet mercenaries = Sheet::of(SoldierInfo);
    for (int row = 0; row < mercenaries.size(); ++row) expect_in(mercenaries, row, 10, from_to(0, 2));
}

TEST(Tables, EnemiesReachTheHero) {
    // An enemy stops where its road leaves the grid, at x = -1.5, and the hero stands at x = -2.7: a shorter reach
    // never attacks, and the stage can only be lost to the clock.
    constexpr double kReachNeeded = 1.2 + 0.2;
    for (const auto& [table, column] :
         {std::pair{ChapterMonsterInfo, 6}, {BossMonsterInfo, 6}, {MazeMonsterInfo, 6}, {MaterialMonsterInfo, 6}}) {
        const Sheet sheet = Sheet::of(table);
        for (int row = 0; row < sheet.size(); ++row) {
            EXPECT_GE(sheet.number(row, column), kReachNeeded) << sheet.where(row, column);
        }
    }
    const Sheet bosses = Sheet::of(BossMonsterInfo);
    for (int row = 0; row < bosses.size(); ++row) EXPECT_EQ(bosses.cell(row, 0), "보스") << bosses.where(row, 0);
    const Sheet maze = Sheet::of(MazeMonsterInfo);
    for (int row = 0; row < maze.size(); ++row) EXPECT_NE(maze.cell(row, 0), "보스") << maze.where(row, 0);
}

TEST(Tables, FixedRowsHoldWhatTheGameCountsOn) {
    const Sheet skills = Sheet::of(HeroSkillInfo);
    constexpr int kChargeHits = 3;
    // Skills that work without charging are 5, 8, 9 and 11; every other one charges.
    for (int row = 0; row < skills.size(); ++row) {
        const bool uncharged = row == 5 || row == 8 || row == 9 || row == 11;
        EXPECT_EQ(skills.number(row, kChargeHits) == 0, uncharged) << skills.where(row, kChargeHits);
    }
    // A mercenary whose skill charges on hits it never makes would freeze.
    for (const auto& [table, row] : {std::pair{GardSkillInfo, 0}, {GardSkillInfo, 1}, {ZandaikSkillInfo, 1}}) {
        const Sheet sheet = Sheet::of(table);
        EXPECT_EQ(sheet.number(row, 3), 0) << sheet.where(row, 3);
    }
    const Sheet traps = Sheet::of(TrapInfo);
    for (int row = 0; row < traps.size(); ++row) EXPECT_LE(traps.number(row, 4), 20) << traps.where(row, 4);

    // Gold is kept below a thousand million, so no gold price may reach it.
    constexpr double kGoldCap = 1e9;
    struct Prices {
        CSVLIST table;
        std::vector<int> columns;
    };
    for (const auto& [table, columns] :
         {Prices{TreasureUpGradeInfo, {7, 9}}, Prices{EquipmentGradeUpInfo, {0, 1}}, Prices{WeaponInfo, {3}},
          Prices{ArmorInfo, {3}}, Prices{HelmetInfo, {3}}, Prices{GloveInfo, {3}}, Prices{BootsInfo, {3}},
          Prices{MercenaryUpgradePercent, {1}}, Prices{RunesUpgradeInfo, {14}}}) {
        const Sheet sheet = Sheet::of(table);
        for (int row = 0; row < sheet.size(); ++row) {
            for (const int column : columns) EXPECT_LT(sheet.number(row, column), kGoldCap) << sheet.where(row, column);
        }
    }
    const Sheet accessory = Sheet::of(AccessoryUpGradeInfo);
    for (int column = 0; column < std::ssize(accessory.rows[2].m_ValList); ++column) {
        EXPECT_LT(accessory.number(2, column), kGoldCap) << accessory.where(2, column);
    }
}

TEST(Tables, NoRoundOfBuyingAndSellingMakesAProfit) {
    for (const std::string& fault : profits_of(Economy::shipped())) ADD_FAILURE() << fault;

    // A four-star weapon that sells for more ore than the enhancement of a three-star one costs, however unlucky.
    Economy planted = Economy::shipped();
    planted.gear[0] = Sheet::parse("WeaponInfo",
                                   "Star,Base,PerLevel,SaleOre,EnhanceGold,EnhanceOre\n"
                                   "1,100,15,40,500,10\n2,420,40,140,2500,30\n3,1300,110,440,12000,40\n"
                                   "4,3700,300,99000,50000,100\n5,10000,800,100000,200000,250\n");
    const auto faults = profits_of(planted);
    ASSERT_FALSE(faults.empty());
    EXPECT_TRUE(faults[0].starts_with(R"(WeaponInfo, row 3 (key "4"), column SaleOre: a 3-star item enhanced)"))
        << faults[0];
}
