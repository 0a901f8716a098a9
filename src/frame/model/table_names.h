/*
 * Lists the balance tables by name, so that the table reader can find a file from a member alone.
 * Scr_CsvReader builds the file name from the member's own spelling, both when it reads a table
 * and when it looks for missing ones.
 */
#pragma once

// The balance tables: each is the file content/CSV/<member>.csv.
// clang-format off
enum class CSVLIST {
    // A member and its file must be renamed together, and the spelling has to match to the letter,
    // odd ones such as HeroStartAbillity included: that member leads to CSV/HeroStartAbillity.csv.
    // No member is given a number, so each takes its value from its place, and one put in the
    // middle shifts those after it. NumOf stays last, because its value is then the number of
    // tables before it.
    MercenarySymbolSubOption, MercenarySymbolMainOption, MercenaryUpgradePercent, RunesCreateInfo, ItemUpgradeRate,
    WeaponInfo, ArmorInfo, HelmetInfo, GloveInfo, BootsInfo, EquipmentGradeInfo, EquipmentGradeUpInfo,
    RunesUpgradeInfo, TreasureUpGradeInfo, HeroLevelExp, LevelUpProduct, SecretShop, HeroSkillInfo, HeroStartAbillity,
    MonsterTypeInfo, HeroStatVal, TrapInfo, MazeMonsterInfo, BossMonsterInfo, MaterialMonsterInfo, ChapterMonsterInfo,
    AchievementInfo, GrowFundInfo, ChapterChangeInfo, EventBluemarbleInfo, EventRouletteInfo, EventDestinyInfo,
    QuestDayInfo, QuestWeekInfo, QuestChapterReward, ShopEtcInfo, ShopPackageInfo, ShopDiaInfo, ShopNomalInfo,
    Day8Info, VipShop, EventChuSeok, IngridSkillInfo, BoilerSkillInfo, CrishaSkillInfo, ScoidSkillInfo, MustSkillInfo,
    ZeidSkillInfo, EllinSkillInfo, GardSkillInfo, JupySkillInfo, AtenaSkillInfo, LioSkillInfo, ZandaikSkillInfo,
    Chapter01Spawn, Chapter02Spawn, Chapter03Spawn, Chapter04Spawn, Chapter05Spawn, Chapter01MonsterStat,
    Chapter02MonsterStat, Chapter03MonsterStat, Chapter04MonsterStat, Chapter05MonsterStat, BossInfo, MazeInfo,
    MaterialGoldInfo, MaterialRunesInfo, MaterialSteelInfo, ArtifactInfo, ArtifactBuffInfo, SoldierInfo, DropInfo,
    DropGoldVal, DropRunesVal, DropEquipmentWhatItem, DropEquipmentWhatGrade, DropEquipmentWhatStar,
    RandomBoxHeroEquipment1, RandomBoxHeroEquipment2, RandomBoxSoldierSymbol, SpecialRandomBox,
    SellHeroEquipmentRandomBoxPoint, SellSoldierSymbolRandomBoxPoint, RewardOffVal, CollectionInfo, HardshipInfo,
    HeroSkinInfo, SoldierSkinInfo, RandomEvolutionRateInfo, GetMethodEquipmentInfo, GetMethodRunesInfo,
    GetMethodSymbolInfo, AccessoryVal, AccessoryMainOtionInfo, AccessorySubOtionInfo, AccessoryUpGradeInfo,
    AccessoryName, AccessoryCreateRate, OptionChangeVal, ComposeWhatItemInfo, ChapterInfo, NumOf
};
// clang-format on
