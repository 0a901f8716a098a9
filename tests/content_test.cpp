// Every picture, model and sound that the game ships or names can be loaded.

#include <gtest/gtest.h>

#include <regex>

#include "engine/anim/model.h"
#include "engine/core/content.h"
#include "engine/core/text.h"
#include "engine/gfx/raster.h"
#include "equipment/model/item.h"
#include "frame/model/save_data.h"
#include "frame/model/unit_animation.h"
#include "frame/sound.h"
#include "growth/model/mercenary_sheet.h"
#include "growth/model/pictures.h"
#include "growth/model/symbols.h"
#include "growth/model/treasures.h"
#include "growth/model/wardrobe.h"
#include "shop/dice_roll.h"
#include "stage/model/stages.h"
#include "stage/scenes/enemy_templates.h"
#include "support/game_test.h"
#include "units/hero.h"
#include "units/scenes/unit_templates.h"

namespace fs = std::filesystem;

namespace {

const fs::path kArt = content_folder() / "art";

std::vector<std::string> pictures_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& file : fs::recursive_directory_iterator(kArt / folder)) {
        if (file.path().extension() == ".svg") names.push_back(fs::relative(file, kArt).replace_extension());
    }
    return names;
}

std::vector<CHAR_NAME> mercenaries() {
    std::vector<CHAR_NAME> names;
    for (int index = 0; index < kMercenaryCount; ++index) names.push_back(static_cast<CHAR_NAME>(index));
    return names;
}

}  // namespace

TEST(Content, EveryPictureParsesAndDrawsSomething) {
    for (const std::string& name : pictures_in(".")) {
        EXPECT_NO_THROW(Model::load(name)) << name;
        EXPECT_FALSE(rasterise(Picture(name).drawing(), 48).pixels.empty()) << name;
    }
}

TEST(Content, FiguresHaveTheirSkinsAndClips) {
    EXPECT_EQ(pictures_in("cast").size(), (1u + kMercenaryCount) * count_of<SKINTYPE>);
    for (const std::string& name : pictures_in("cast")) {
        EXPECT_TRUE(member_named<SKINTYPE>(fs::path(name).filename().string())) << name;
        for (const auto clip : members_of<UNIT_ANIMATION>())
            EXPECT_TRUE(Model::load(name).find_clip(name_of(clip))) << name;
    }
    for (const std::string& name : pictures_in("enemy")) {
        const Model& enemy = Model::load(name);
        ASSERT_TRUE(enemy.find_clip("attack") && enemy.find_clip("die")) << name;
        EXPECT_EQ(enemy.clips.front().name, "walk") << name;
        EXPECT_EQ(std::ranges::count(enemy.find_clip("attack")->events, "hit", &Model::Event::name), 1) << name;
    }
}

// Names that are put together as the game runs are covered by the journeys, to which a missing picture is an error.
TEST(Content, EveryPictureNamedInTheCodeExists) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kArt)) {
        if (entry.is_directory()) folders.push_back(entry.path().filename());
    }
    const std::regex named("\"((?:" + join(folders, "|") + ")/[a-z0-9_/]*[a-z0-9])\"");
    for (const auto& file : fs::recursive_directory_iterator(content_folder() / "../src")) {
        if (!file.is_regular_file()) continue;
        const std::string code = read_file(file);
        for (std::sregex_iterator match(code.begin(), code.end(), named), end; match != end; ++match) {
            const std::string name = (*match)[1];
            EXPECT_TRUE(fs::exists(kArt / (name + ".svg")) || fs::is_directory(kArt / name)) << name << " in " << file;
        }
    }
    for (const auto& icon : SaveModel::m_RewardSprList) EXPECT_TRUE(Picture(icon)) << icon;
}

// The names that the game puts together from a member, a rarity, a grade or a floor, over all their values.
TEST(Content, EveryPictureTheGameComposesExists) {
    std::vector<std::string> names;
    for (int skin = 0; skin < count_of<SKINTYPE>; ++skin) {
        names.push_back(hero_portrait(skin));
        names.push_back(fmt::format("cast/hero/{}", name_of(static_cast<SKINTYPE>(skin))));
    }
    for (const CHAR_NAME name : mercenaries()) {
        for (int skin = 0; skin < count_of<SKINTYPE>; ++skin) {
            names.push_back(mercenary_portrait(name, skin));
            names.push_back(fmt::format("cast/{}/{}", picture_word(name), name_of(static_cast<SKINTYPE>(skin))));
        }
        for (int slot = 0; slot <= 2; ++slot) names.push_back(mercenary_skill_picture(name, slot));
        names.push_back(second_skill_icon(name));
        names.push_back(symbol_picture(name));
    }
    for (const HeroItemType type : members_of<HeroItemType>()) {
        if (type == HeroItemType::Ring || type == HeroItemType::Necklace) {
            for (const auto option : members_of<Accessories_MainOption>())
                names.push_back(accessory_picture(type, option));
        } else {
            for (const Rarity rarity : members_of<Rarity>()) names.push_back(gear_picture(type, rarity));
        }
    }
    for (const Rune rune : members_of<Rune>()) names.push_back(rune_picture(rune));
    for (int index = 0; index < kTreasureCount; ++index) {
        const Treasure treasure(Table{}, index);
        for (treasure.grade = 1; treasure.grade <= kTreasureGradeCount; ++treasure.grade)
            names.push_back(treasure.picture());
    }
    for (int face = 0; face <= 6; ++face) names.emplace_back(die_picture(face).name());
    for (int kind = 0; kind < count_of<TRAP1_NAME>; ++kind) names.push_back(piece_icon(PieceType::Trap_1_Type, kind));
    for (int kind = 0; kind < count_of<TRAP2_NAME>; ++kind) names.push_back(piece_icon(PieceType::Trap_2_Type, kind));
    for (const int floor : {1, 31, 61, 200}) {
        SaveModel::s_BossStep = SaveModel::s_LabyrinthStep = floor;
        SaveModel::s_NormalStage_VALUE.fill(floor);
        for (const STAGE_TYPE type : members_of<STAGE_TYPE>()) {
            for (const Difficulty difficulty : members_of<Difficulty>())
                names.push_back(stage_background(type, difficulty));
        }
    }
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(kArt / (name + ".svg"))) << name;
}

// Every figure of a battle, with the bullets and effects of its attacks, skills and states: a prefab looks its
// pictures up as it is made, and a missing one is an error that fails the test.
class BattleContent : public GameTest {};

TEST_F(BattleContent, EveryFigureOfABattleAndItsEffectsExist) {
    play("include lib/graduate.play");
    // The hero's arrows bring the effects of their skills when they are shot.
    for (const Prefab& arrow : spawn(hero_prefab()).get<Scr_Hero>().m_BulletList) spawn(arrow, {0, 30, 0});
    for (const CHAR_NAME name : mercenaries()) spawn(mercenary_prefab(name));
    for (int kind = 0; kind < count_of<TRAP1_NAME>; ++kind) spawn(piece_prefab(PieceType::Trap_1_Type, kind));
    for (int kind = 0; kind < count_of<TRAP2_NAME>; ++kind) spawn(piece_prefab(PieceType::Trap_2_Type, kind));
    // The rows of each table of kinds; all chapters share one.
    for (const auto& [type, kinds] : {std::pair(STAGE_TYPE::NORMAL_1, 8 * kChapterCount),
                                      {STAGE_TYPE::BOSS, 7},
                                      {STAGE_TYPE::MATERIAL, 9},
                                      {STAGE_TYPE::LABYRINTH, 10}}) {
        for (int kind = 0; kind < kinds; ++kind) spawn(enemy_prefab(type, kind), {20, 0, 0});
    }
    spawn(summoned_enemy_prefab(), {20, 0, 0});
    frames();
}

TEST(Content, EverySoundIsRendered) {
    const auto starts_with = [](const std::string& clip, std::string_view mark) {
        EXPECT_TRUE(read_file(program_folder() / "audio" / clip).starts_with(mark)) << clip;
    };
    for (const EFM effect : members_of<EFM>()) starts_with(Scr_Sound::clip_of(effect), "RIFF");
    for (const BGM track : members_of<BGM>()) starts_with(Scr_Sound::clip_of(track), "OggS");
}
