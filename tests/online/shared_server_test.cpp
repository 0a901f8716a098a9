// Two devices and a real `backend serve` on loopback. The first device is this process; the second is `playtest`.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "engine/core/content.h"
#include "engine/core/text.h"
#include "engine/store/store.h"
#include "frame/data.h"
#include "online/model/datasets.h"
#include "online/server_manager.h"
#include "support/game_test.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One of the programs that are built beside the tests. It is killed with this object.
class Program {
public:
    Program(const std::string& name, std::vector<std::string> arguments, const fs::path& output = "/dev/null") {
        arguments.insert(arguments.begin(), fs::read_symlink("/proc/self/exe").parent_path() / name);
        std::vector<char*> words;
        for (std::string& argument : arguments) words.push_back(argument.data());
        words.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int failure = posix_spawn(&id_, words[0], &actions, nullptr, words.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failure != 0) throw std::runtime_error("cannot start " + arguments[0]);
    }
    Program(const Program&) = delete;
    ~Program() {
        if (id_ != 0 && kill(id_, SIGKILL) == 0) succeeds();
    }

    pid_t id() const { return id_; }

    bool succeeds() {
        int status = -1;
        waitpid(std::exchange(id_, 0), &status, 0);
        return status == 0;
    }

private:
    pid_t id_ = 0;
};

template <class Step>
void repeat_until(Step done) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited a minute in vain");
        std::this_thread::sleep_for(10ms);
    }
}

std::string sign_in_script(const char* name, bool create) {
    return fmt::format(R"(
        until "계정으로 로그인"
        tap account_login
        tap agreement/terms
        tap agreement/privacy
        tap mode/{1}
        type "{0}"
        key Tab
        type "correct horse"
        {2}
        tap sign_in/submit
        wait 0.5
        tap yes
        until "화면을 눌러 시작"
        )",
                       name, int{create}, create ? "key Tab\n type \"correct horse\"" : "");
}

// Signed in and on the main screen, past the tutorial and allowed to chat.
std::string new_player_script(const char* name) {
    return sign_in_script(name, true) + fmt::format(R"(
        tap start
        until "닉네임 정하기"
        type "{}"
        tap nickname/confirm
        set s_IsGameTutorial 23
        set s_Hero_Lv_VALUE 10
        tap start
        wait 1
        )",
                                                    name);
}

class SharedServer : public GameTest {
protected:
    void SetUp() override {
        serve("127.0.0.1:0");
        play(new_player_script("ana"));
        save();
    }

    void serve(const std::string& address) {
        const fs::path log = folder("log");
        // Ignored in the server too, so that a limit on the size of its files fails its writes but does not kill it.
        const auto usual = std::signal(SIGXFSZ, SIG_IGN);
        // The crowd below comes from one address, as players behind one router would.
        server.emplace("backend",
                       std::vector<std::string>{"serve", "--data", folder("server"), "--listen", address,
                                                "--accounts-per-hour", "1000"},
                       log);
        std::signal(SIGXFSZ, usual);
        repeat_until([&] { return read_file(log).ends_with('\n'); });
        options.launch.server = split(trim(read_file(log)), ' ').back();
    }

    // While the disk is full, the server reads, but every write fails.
    void fill_disk(bool full) {
        rlimit limit{};
        ASSERT_EQ(prlimit(server->id(), RLIMIT_FSIZE, nullptr, &limit), 0);
        limit.rlim_cur = full ? 0 : limit.rlim_max;
        ASSERT_EQ(prlimit(server->id(), RLIMIT_FSIZE, &limit, nullptr), 0);
    }

    bool operate(std::vector<std::string> command) {
        command.insert(command.end(), {"--data", folder("server")});
        return Program("backend", command).succeeds();
    }

    Program second_device(const std::string& script) {
        std::ofstream(folder("second.play")) << script;
        return Program("playtest",
                       {"--data", folder("second"), "--server", options.launch.server, folder("second.play")});
    }

    void save() {
        Scr_Data::ServerSave();
        frames(10);
    }

    std::string folder(const char* name) const { return scratch.path() / name; }

    TempFolder scratch;
    std::optional<Program> server;
};

TEST_F(SharedServer, ASecondDeviceTakesTheAccountOver) {
    Scr_Data::s_Gold_VALUE = 123456;
    Scr_Data::s_EditorGridInfo_VALUE[0] = replace_all(Scr_Data::s_EditorGridInfo_VALUE[0], "0_3_NO_0", "0_3_CH_1");
    store().set_text("p_HeroItemBagList_HKEY", "a bag");
    save();
    const auto copy = [] { return upload_events("_").front().fields; };
    const backend::Fields saved = copy();

    ASSERT_TRUE(second_device(sign_in_script("ana", false) + "expect s_Gold_VALUE == 123456").succeeds());
    Scr_Data::s_Gold_VALUE = 1;
    save();
    play(R"(see "새롭게 연동된 디바이스를 확인하였습니다.\n기존 접속을 종료합니다")");
    EXPECT_FALSE(Scr_ServerManager::IsSignedIn());

    options.launch.data_folder = folder("second");
    play("restart\n until \"화면을 눌러 시작\"");
    EXPECT_EQ(copy(), saved);
}

TEST_F(SharedServer, TheOperatorReachesThePlayer) {
    const std::string player = Scr_ServerManager::WhatID();
    const auto mail = [&](const std::string& to, const char* title) {
        return operate(
            {"mail", "--to", to, "--reward", "s_Ruby_VALUE", "--count", "50", "--title", title, "--hours", "1"});
    };
    EXPECT_FALSE(mail("all", "a/b"));
    // Neither a count that does not fit nor an end that has passed.
    EXPECT_FALSE(operate({"mail", "--to", "all", "--reward", "s_Ruby_VALUE", "--count", "99999999999999999999",
                          "--title", "t", "--hours", "1"}));
    EXPECT_FALSE(operate({"ban", player, "--hours", "0"}));
    EXPECT_FALSE(operate({"maintenance", "--until", "2020-01-01 00:00:00"}));
    ASSERT_TRUE(mail("all", "모두에게") && mail(player, "아나에게"));
    play(R"(
        restart
        include lib/start.play
        tap mail
        tap "받기"
        nosee "아나에게"
        restart
        include lib/start.play
        expect s_Ruby_VALUE == 50
        tap mail
        nosee "아나에게"
        see "모두에게"
        tap "받기"
        restart
        include lib/start.play
        tap mail
        see "받을 우편이 없습니다"
        expect s_Ruby_VALUE == 100)");

    ASSERT_TRUE(operate({"ban", player, "--hours", "1"}));
    save();
    play(fmt::format(R"(see "해당계정의 게임이용이 중지되었습니다.\n{}\n문의바랍니다")", player));

    // The server turns the device away at the title already, when it asks to load its copy.
    ASSERT_TRUE(operate({"expire", "2"}) && operate({"maintenance", "--hours", "1"}));
    play("restart\n until \"현재 서버 점검중입니다.\"");

    ASSERT_TRUE(operate({"expire", "3"}) && operate({"minimum-version", "1.5"}));
    play("restart\n until \"업데이트 안내\"\n wait 1\n tap 20,20\n wait 1\n see \"업데이트 안내\"");
}

TEST_F(SharedServer, ABannedPlayerIsToldAtTheFirstWord) {
    ASSERT_TRUE(operate({"ban", Scr_ServerManager::WhatID(), "--hours", "1"}));
    play(
        "tap chat/open\n tap chat_window/message\n type \"안녕\"\n tap chat_window/send\n"
        "until \"해당계정의 게임이용이 중지되었습니다.\"");
}

TEST_F(SharedServer, ABannedPlayersUploadIsNotTriedAgain) {
    ASSERT_TRUE(operate({"ban", Scr_ServerManager::WhatID(), "--hours", "1"}));
    Scr_ServerManager::S->CloudSave();
    play("until \"해당계정의 게임이용이 중지되었습니다.\"");
}

TEST_F(SharedServer, TwoPlayersHearEachOther) {
    const auto say = [](const char* text) {
        return fmt::format("tap chat/open\n tap chat_window/message\n type \"{}\"\n tap chat_window/send\n", text);
    };
    Program bo = second_device(new_player_script("bora") + say("누구 있나요") + "until \"여기 있어요\" 3000");
    repeat_until([&] { return frames(10), !Scr_ServerManager::S->m_MsgQueue.empty(); });
    play("see \"bora(Lv 10) : 누구 있나요\"\n" + say("여기 있어요"));
    EXPECT_TRUE(bo.succeeds());
}

TEST_F(SharedServer, AKilledServerEndsTheRunAndLosesNothing) {
    Scr_Data::s_Ruby_VALUE = 4321;
    save();
    server.reset();
    play(R"(until "인터넷 연결이 불안정합니다.\n기존 접속을 종료합니다" 2)");

    store().erase("s_Ruby_VALUE");
    serve(replace_all(options.launch.server, "http://", ""));
    play("restart\n include lib/start.play\n expect s_Ruby_VALUE == 4321");
}

TEST_F(SharedServer, ProgressMadeWhileTheDiskIsFullReachesTheCloudLater) {
    Scr_Data::s_NormalStage_VALUE[0] = 3;
    save();
    fill_disk(true);
    Scr_Data::s_NormalStage_VALUE[0] = 4;
    save();
    play("wait 65\n see \"클라우드 저장에 실패했습니다\"");

    // A start meanwhile goes on from the newer progress.
    play("restart\n include lib/start.play\n expect s_NormalStage_1_VALUE > 3");
    save();
    const std::int64_t reached = Scr_Data::s_NormalStage_VALUE[0];
    game().quit();

    fill_disk(false);
    play(fmt::format("restart\n include lib/start.play\n expect s_NormalStage_1_VALUE == {}\n wait 1", reached));
    EXPECT_TRUE(second_device(sign_in_script("ana", false) + fmt::format("expect s_NormalStage_1_VALUE == {}", reached))
                    .succeeds());
}

TEST_F(SharedServer, ACrowdLosesNoSave) {
    EXPECT_TRUE(Program("load", {"--server", options.launch.server, "--players", "100", "--seconds", "3"}).succeeds());
}

}  // namespace
