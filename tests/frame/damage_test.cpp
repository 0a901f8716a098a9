#include <cstdio>
#include <fstream>

#include "engine/core/content.h"
#include "engine/host/device.h"
#include "engine/store/store.h"
#include "equipment/model/bag.h"
#include "frame/model/stored_list.h"
#include "support/game_test.h"
#include "support/guards.h"

namespace {

using Damage = GameTest;

}  // namespace

TEST_F(Damage, AnUnreadableStoreIsSetAsideAndThePlayerIsTold) {
    const TempFolder data;
    const std::string junk(3000, '#');
    std::ofstream(data.path() / "store.sqlite", std::ios::binary) << junk;
    options.launch.data_folder = data.path();
    play("until \"저장 파일 손상\"\ntap store_notice/ok\ninclude lib/new_player.play");
    EXPECT_EQ(read_file(data.path() / "store.sqlite.damaged-1"), junk);
}

// The start takes the cloud copy over the store, so the bag is damaged in both.
TEST_F(Damage, AnUnreadableBagIsKeptAsideAndThePlayerIsTold) {
    play("include lib/graduate.play");
    const std::string cut = store().get_text(p_HeroItemBagList_HKEY).substr(0, 40);
    store().set_text(p_HeroItemBagList_HKEY, cut);
    play(
        "tap shop\ntap shops/main\nwait 1\nrestart\ninclude lib/start.play\nsee \"저장 기록 손상\"\n"
        "tap store_notice/ok\nhome\ntap equipment\nsee \"가방  1 / 80\"");
    EXPECT_EQ(store().get_text(unreadable_copy_key(p_HeroItemBagList_HKEY)), cut);
}

// The log is on the same disk, so that telling of the fault fails as well.
TEST_F(Damage, AFullDiskIsToldAndTheSaveIsRetried) {
    play("include lib/graduate.play");
    const TempFolder logs;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(std::fopen((logs.path() / "log").c_str(), "w"),
                                                              std::fclose);
    std::fputs("the game's log\n", log.get());
    std::fflush(log.get());
    {
        const StandardErrorTo into_log(log.get());
        const FileSizeLimit full_disk(1);  // no file may grow
        store().set_text("ballast", std::string(1 << 20, 'x'));
        play("wait 0.1\nsee \"저장 공간을 확보하면\"\nwait 2");
    }

    play("wait 1.1\ntap store_notice/ok\nhome\nrestart\ninclude lib/start.play\nnosee \"저장\"");
    EXPECT_EQ(store().get_text("ballast").size(), 1u << 20) << "the refused save was made once there was room";
}

// A store that its owner made read-only, or that another user owns. Without the right to override, root is held to
// the owner's permissions like anyone.
TEST_F(Damage, AStoreThatMayNotBeWrittenIsToldAndTheSaveIsRetried) {
    play("include lib/graduate.play");
    const auto file = device().data_folder / "store.sqlite";
    const WithoutOverride as_a_player;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    play(
        "restart\nuntil \"권한을 확인해 주세요\" 5\nnosee \"저장 공간\"\ntap store_notice/ok\ninclude "
        "lib/start.play\nwait 2");
    store().set_text("ballast", "x");

    // SQLite gave the files that it made beside the store the store's mode.
    for (const auto& made : std::filesystem::directory_iterator(device().data_folder)) {
        if (made.path().filename().string().starts_with("store.sqlite")) {
            std::filesystem::permissions(made, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        }
    }
    play("wait 1.1\nrestart\ninclude lib/start.play\nnosee \"저장\"");
    EXPECT_EQ(store().get_text("ballast"), "x") << "the refused save was made once the file could be written";
}
