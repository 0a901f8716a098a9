// Every picture, model and sound that the game ships or names can be loaded.

#include <gtest/gtest.h>

#include <regex>

#include "engine/anim/model.h"
#include "engine/core/content.h"
#include "engine/core/text.h"
#include "engine/gfx/raster.h"
#include "frame/model/save_data.h"
#include "frame/model/unit_animation.h"
#include "frame/sound.h"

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

TEST(Content, EverySoundIsRendered) {
    const auto starts_with = [](const std::string& clip, std::string_view mark) {
        EXPECT_TRUE(read_file(program_folder() / "audio" / clip).starts_with(mark)) << clip;
    };
    for (const EFM effect : members_of<EFM>()) starts_with(Scr_Sound::clip_of(effect), "RIFF");
    for (const BGM track : members_of<BGM>()) starts_with(Scr_Sound::clip_of(track), "OggS");
}
