#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "headless/temp_folder.h"

namespace fs = std::filesystem;

// A designer points the game at a trial copy of the content from a shell, from wherever the shell stands.
TEST(ContentFolder, ASettingIsTakenFromTheWorkingDirectory) {
    const TempFolder shell;
    const fs::path before = fs::current_path();
    fs::current_path(shell.path());
    EXPECT_EQ(find_content_folder("trial/content"), shell.path() / "trial/content");
    EXPECT_EQ(find_content_folder("/elsewhere/content/../tables"), "/elsewhere/tables");
    fs::current_path(before);
}

TEST(ContentFolder, WithoutASettingItIsTheGamesOwn) {
    EXPECT_EQ(find_content_folder(""), find_content_folder(nullptr));
    EXPECT_TRUE(fs::exists(find_content_folder(nullptr) / "CSV/TrapInfo.csv"));
}
