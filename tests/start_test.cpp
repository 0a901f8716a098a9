#include <gmock/gmock.h>

#include "app/app.h"
#include "engine/host/device.h"
#include "headless/temp_folder.h"
#include "support/fresh_save.h"

namespace {

using Start = FreshSave;

// Two copies on one folder would write over each other's saves: the second stops, and tells the player why, since a
// line on standard error is seen by nobody who started the game from a menu.
TEST_F(Start, ASecondCopyOnOneFolderTellsThePlayerWhy) {
    const TempFolder folder;
    Store first;
    first.open(folder.path());
    std::vector<std::string> told;
    struct Restore {
        ~Restore() { device().alert = std::move(usual); }
        decltype(Device::alert) usual;
    } restore{std::exchange(device().alert, [&](const std::string& title, const std::string& text) {
        told.push_back(title + ": " + text);
    })};

    try {
        start_game({folder.path()});
        ADD_FAILURE() << "the second copy started";
    } catch (const std::exception& error) {
        tell_why_not_started(error);
    }
    EXPECT_THAT(told, testing::ElementsAre(testing::StartsWith("네 갈래 길: 게임이 이미 실행 중입니다.")));

    told.clear();
    tell_why_not_started(std::runtime_error("cannot open a window"));
    EXPECT_THAT(told, testing::IsEmpty()) << "the line on standard error tells the rest";
}

}  // namespace
