#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "engine/core/content.h"
#include "engine/store/store.h"
#include "equipment/model/bag.h"
#include "frame/model/stored_list.h"
#include "support/game_test.h"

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
    std::fflush(stderr);
    const int usual_log = dup(STDERR_FILENO);
    std::FILE* log = std::fopen((logs.path() / "log").c_str(), "w");
    std::fputs("the game's log\n", log);
    std::fflush(log);
    dup2(fileno(log), STDERR_FILENO);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full_disk{1, usual.rlim_max};  // no file may grow
    setrlimit(RLIMIT_FSIZE, &full_disk);
    store().set_text("ballast", std::string(1 << 20, 'x'));
    play("wait 0.1\nsee \"저장 실패\"\nwait 2");
    setrlimit(RLIMIT_FSIZE, &usual);
    dup2(usual_log, STDERR_FILENO);
    close(usual_log);
    std::fclose(log);

    play("wait 1.1\ntap store_notice/ok\nhome\nrestart\ninclude lib/start.play\nnosee \"저장\"");
    EXPECT_EQ(store().get_text("ballast").size(), 1u << 20) << "the refused save was made once there was room";
}
