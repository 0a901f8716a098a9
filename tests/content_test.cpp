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
#include "support/source_tree.h"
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

// The samples of a rendered effect: mono, 16 bit, 44.1 kHz.
std::vector<std::int16_t> samples_of(EFM effect) {
    const std::string wav = read_file(program_folder() / "audio" / Scr_Sound::clip_of(effect));
    const std::size_t data = wav.find("data");
    if (data == std::string::npos) return {};
    std::vector<std::int16_t> samples((wav.size() - data - 8) / 2);
    std::memcpy(samples.data(), wav.data() + data + 8, samples.size() * 2);
    return samples;
}

// The loudest 50 ms, in dB below full scale.
double loudest_moment(const std::vector<std::int16_t>& samples) {
    constexpr std::size_t kWindow = 2205;
    double loudest = 0;
    for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 2) {
        double sum = 0;
        for (std::size_t i = start; i < start + kWindow; ++i) sum += double(samples[i]) * samples[i];
        loudest = std::max(loudest, std::sqrt(sum / kWindow));
    }
    return 20 * std::log10(std::max(loudest, 1.0) / 32768);
}

std::vector<CHAR_NAME> mercenaries() {
    std::vector<CHAR_NAME> names;
    for (int index = 0; index < kMercenaryCount; ++index) names.push_back(static_cast<CHAR_NAME>(index));
    return names;
}

}  // namespace

// The renderer leaves out what it cannot draw without a word, so a picture that uses it is a fault.
TEST(Content, EveryPictureParsesAndDrawsSomething) {
    const std::regex undrawable("<(text|clipPath|mask|filter|use|style|image)[ >]|class=\"");
    for (const std::string& name : pictures_in(".")) {
        EXPECT_NO_THROW(Model::load(name)) << name;
        EXPECT_FALSE(rasterise(Picture(name).drawing(), 48).pixels.empty()) << name;
        EXPECT_FALSE(std::regex_search(Picture(name).drawing().svg, undrawable)) << name;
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
    for (const auto& file : fs::recursive_directory_iterator(source_folder() / "src")) {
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
        const int grade = treasure.grade;
        for (treasure.grade = 1; treasure.grade <= kTreasureGradeCount; ++treasure.grade)
            names.push_back(treasure.picture());
        treasure.grade = grade;
    }
    for (int face = 0; face <= 6; ++face) names.emplace_back(die_picture(face).name());
    for (int kind = 0; kind < count_of<TRAP1_NAME>; ++kind) names.push_back(piece_icon(PieceType::Trap_1_Type, kind));
    for (int kind = 0; kind < count_of<TRAP2_NAME>; ++kind) names.push_back(piece_icon(PieceType::Trap_2_Type, kind));
    const auto steps = std::tuple(SaveModel::s_BossStep, SaveModel::s_LabyrinthStep, SaveModel::s_NormalStage_VALUE);
    // Each of the sceneries of a place: a chapter changes its own past stage 1500.
    for (const int floor : {1, 31, 61, 2000}) {
        SaveModel::s_BossStep = SaveModel::s_LabyrinthStep = floor;
        SaveModel::s_NormalStage_VALUE.fill(floor);
        for (const STAGE_TYPE type : members_of<STAGE_TYPE>()) {
            for (const Difficulty difficulty : members_of<Difficulty>())
                names.push_back(stage_background(type, difficulty));
        }
    }
    std::tie(SaveModel::s_BossStep, SaveModel::s_LabyrinthStep, SaveModel::s_NormalStage_VALUE) = steps;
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

// Effects are short, start and end at rest (no click) and never clip; those that a battle repeats all the time are
// soft. Tracks last long enough not to tire.
TEST(Content, SoundsAreCleanAndLevelled) {
    constexpr double kSeconds = 44100;
    for (const EFM effect : members_of<EFM>()) {
        const auto samples = samples_of(effect);
        ASSERT_FALSE(samples.empty()) << name_of(effect);
        const auto peak = std::ranges::max(samples, {}, [](std::int16_t v) { return std::abs(int(v)); });
        EXPECT_LT(std::abs(int(peak)), 32700) << name_of(effect);
        EXPECT_LT(std::abs(int(samples.front())) + std::abs(int(samples.back())), 200) << name_of(effect);
        EXPECT_LT(samples.size() / kSeconds, 2.5) << name_of(effect);
        const std::string name(name_of(effect));
        const auto others = {"HeroAttack", "ArrowFlyingFast", "ScrollHit"};
        if (name.ends_with("Atk") || name.ends_with("Akt") || std::ranges::find(others, name) != others.end()) {
            EXPECT_LT(loudest_moment(samples), -24) << name;
        }
    }
    for (const BGM track : members_of<BGM>()) {
        // The length, from the sample count of the last page of the stream.
        const std::string ogg = read_file(program_folder() / "audio" / Scr_Sound::clip_of(track));
        const std::size_t last = ogg.rfind("OggS");
        ASSERT_NE(last, std::string::npos) << name_of(track);
        std::int64_t samples = 0;
        std::memcpy(&samples, ogg.data() + last + 6, sizeof samples);
        EXPECT_GE(samples / kSeconds, 45) << name_of(track);
    }
}

TEST(Content, EverySoundIsRendered) {
    const auto starts_with = [](const std::string& clip, std::string_view mark) {
        EXPECT_TRUE(read_file(program_folder() / "audio" / clip).starts_with(mark)) << clip;
    };
    for (const EFM effect : members_of<EFM>()) starts_with(Scr_Sound::clip_of(effect), "RIFF");
    for (const BGM track : members_of<BGM>()) starts_with(Scr_Sound::clip_of(track), "OggS");
}
