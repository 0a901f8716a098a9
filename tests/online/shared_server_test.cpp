// Two devices and a real `backend serve` on loopback. The first device is this process; the second is `playtest`.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/content.h"
#include "engine/core/text.h"
#include "engine/net/http_client.h"
#include "engine/store/store.h"
#include "frame/data.h"
#include "headless/certificate.h"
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

    // Over TLS once a certificate has been made.
    void serve(const std::string& address) {
        const fs::path log = folder("log");
        // Ignored in the server too, so that a limit on the size of its files fails its writes but does not kill it.
        const auto usual = std::signal(SIGXFSZ, SIG_IGN);
        // The crowd below comes from one address, as players behind one router would.
        std::vector<std::string> arguments{
            "serve", "--data", folder("server"), "--listen", address, "--accounts-per-hour", "1000"};
        if (tls) arguments.insert(arguments.end(), {"--cert", tls->certificate, "--key", tls->key});
        server.emplace("backend", std::move(arguments), log);
        std::signal(SIGXFSZ, usual);
        repeat_until([&] { return read_file(log).ends_with('\n'); });
        options.launch.server = split(trim(read_file(log)), ' ').back();
    }

    // HOST:PORT, to serve on again.
    std::string address() const { return options.launch.server.substr(options.launch.server.find("://") + 3); }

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

    // The restart below, over whichever the server speaks.
    void restart_ends_no_session() {
        const std::string served = address();
        ASSERT_EQ(kill(server->id(), SIGTERM), 0);
        ASSERT_TRUE(server->succeeds());
        Scr_Data::s_Ruby_VALUE = 777;
        save();
        play(R"(wait 3
            see "서버와 연결이 잠시 끊겼습니다"
            nosee "인터넷 연결이 불안정합니다")");

        serve(served);
        play(R"(wait 10
            nosee "서버와 연결이 잠시 끊겼습니다"
            nosee "클라우드 저장에 실패했습니다")");
        EXPECT_EQ(scenes::active().name(), "Scene_Main");
        EXPECT_TRUE(Scr_ServerManager::IsSignedIn());
        EXPECT_FALSE(store().has(Scr_ServerManager::SERVER_UPLOAD_OWED_HKEY));
        EXPECT_TRUE(second_device(sign_in_script("ana", false) + "expect s_Ruby_VALUE == 777").succeeds());
    }

    TempFolder scratch;
    std::optional<SelfSigned> tls;
    std::optional<Program> server;
};

// Both devices play against the server over TLS, and trust its certificate through their settings alone.
class SharedServerOverTls : public SharedServer {
protected:
    void SetUp() override {
        tls.emplace(scratch.path());
        options.launch.data_folder = folder("first");
        for (const char* device : {"first", "second"}) {
            fs::create_directories(folder(device));
            std::ofstream(fs::path(folder(device)) / "settings.toml")
                << fmt::format("server_authority = \"{}\"\n", tls->certificate);
        }
        SharedServer::SetUp();
        ASSERT_TRUE(options.launch.server.starts_with("https://"));
    }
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

// A restart, or an upgrade, takes the server away for a few seconds: the player plays on, told quietly, and what
// was saved meanwhile goes up once the server is back.
TEST_F(SharedServer, ARestartEndsNoSessionAndTheSavesMeanwhileReachTheServer) {
    restart_ends_no_session();
}

TEST_F(SharedServerOverTls, ARestartEndsNoSessionAndTheSavesMeanwhileReachTheServer) {
    restart_ends_no_session();
}

// Only a connection that has failed for half a minute ends the run, and the progress is still there at the next.
TEST_F(SharedServer, AServerThatStaysGoneEndsTheRunAfterHalfAMinuteAndLosesNothing) {
    Scr_Data::s_Ruby_VALUE = 4321;
    save();
    server.reset();
    play(R"(wait 25
        see "서버와 연결이 잠시 끊겼습니다"
        nosee "인터넷 연결이 불안정합니다"
        until "인터넷 연결이 불안정합니다.\n기존 접속을 종료합니다" 10
        nosee "서버와 연결이 잠시 끊겼습니다")");

    store().erase("s_Ruby_VALUE");
    serve(address());
    play("restart\n include lib/start.play\n expect s_Ruby_VALUE == 4321");
}

// The same server under another name of this machine: the device is still signed in to the same account.
TEST_F(SharedServer, TheSameServerNamedAnotherWayKeepsTheAccount) {
    const std::string player = Scr_ServerManager::WhatID();
    Scr_Data::s_Ruby_VALUE = 55;
    save();
    options.launch.server = replace_all(options.launch.server, "127.0.0.1", "localhost") + "/";
    play("restart\n include lib/start.play\n nosee \"로그아웃되었습니다\"\n expect s_Ruby_VALUE == 55");
    EXPECT_EQ(scenes::active().name(), "Scene_Main");
    EXPECT_EQ(Scr_ServerManager::WhatID(), player);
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

// Passes each connection on to a port of this machine, and counts them: how many came, and the most open at once.
class CountingProxy {
public:
    explicit CountingProxy(int port) : target_(port), listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        if (::pipe(stop_) != 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size)) {
            throw std::runtime_error("the proxy cannot listen");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    CountingProxy(const CountingProxy&) = delete;
    ~CountingProxy() {
        ::close(stop_[1]);
        thread_.join();
        for (const auto& [client, server] : pairs_) ::close(client), ::close(server);
        ::close(stop_[0]);
        ::close(listener_);
    }

    int port() const { return port_; }
    int accepted() const { return accepted_; }
    // Passes nothing from the server on until this many connections have come, or 20 s have passed: a client
    // that sends requests together then finds none of its connections free, however quick the server is.
    void hold_answers_until(int connections) {
        held_until_ = std::chrono::steady_clock::now() + 20s;
        held_for_ = connections;
    }
    int most_open() const { return most_open_; }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void run() {
        for (;;) {
            std::vector<pollfd> polled{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            const bool holding = accepted_ < held_for_ && std::chrono::steady_clock::now() < held_until_.load();
            for (const auto& [client, server] : pairs_) {
                polled.insert(polled.end(), {{client, POLLIN, 0}, {server, holding ? short{0} : short{POLLIN}, 0}});
            }
            if (::poll(polled.data(), polled.size(), holding ? 10 : -1) < 0) continue;
            if (polled[0].revents) return;
            // Closes first, so that a connection that ends just before the next begins is not counted beside it.
            for (std::size_t i = 2; i < polled.size(); i += 2) {
                if (!pass(polled[i], polled[i + 1].fd) || !pass(polled[i + 1], polled[i].fd)) {
                    ::close(polled[i].fd), ::close(polled[i + 1].fd);
                    pairs_.erase(polled[i].fd);
                }
            }
            if (polled[1].revents) accept();
        }
    }

    void accept() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(target_);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(client), ::close(server);
            return;
        }
        pairs_.emplace(client, server);
        ++accepted_;
        most_open_ = std::max<int>(most_open_, pairs_.size());
    }

    // False once the side has closed.
    static bool pass(const pollfd& from, int to) {
        if (!from.revents) return true;
        char buffer[65536];
        const ssize_t size = ::read(from.fd, buffer, sizeof buffer);
        for (ssize_t sent = 0; sent < size;) {
            const ssize_t part = ::send(to, buffer + sent, size - sent, MSG_NOSIGNAL);
            if (part <= 0) return false;
            sent += part;
        }
        return size > 0;
    }

    int target_;
    int listener_;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::map<int, int> pairs_;  // the client's socket, and the server's
    std::atomic<int> accepted_ = 0, most_open_ = 0, held_for_ = 0;
    std::atomic<std::chrono::steady_clock::time_point> held_until_{};
    std::thread thread_;
};

// The same server over TLS, which nothing has used yet, behind a proxy that counts its connections.
class SharedTlsServer : public SharedServer {
protected:
    void SetUp() override {
        tls.emplace(scratch.path());
        serve("127.0.0.1:0");
        proxy.emplace(server_port());
    }

    int server_port() const { return std::stoi(options.launch.server.substr(options.launch.server.rfind(':') + 1)); }

    // Sends pings, and pumps as the frames would until they are answered; the processor time that the whole
    // process spent meanwhile, which a busy machine does not lengthen as it does the time on the clock.
    std::chrono::nanoseconds exchange(HttpClient& http, int at_once) {
        int answered = 0;
        for (int i = 0; i < at_once; ++i) {
            http.send({fmt::format("https://127.0.0.1:{}{}", proxy->port(), backend::kPingPath)},
                      [&](const HttpResponse& response) {
                          EXPECT_EQ(response.error, "");
                          EXPECT_EQ(std::this_thread::get_id(), caller);
                          ++answered;
                      });
        }
        const auto started = std::chrono::steady_clock::now();
        const auto spent = processor_time(CLOCK_PROCESS_CPUTIME_ID);
        while (answered < at_once && std::chrono::steady_clock::now() - started < 30s) {
            const auto before = processor_time(CLOCK_THREAD_CPUTIME_ID);
            http.pump();
            longest_pump = std::max(longest_pump, processor_time(CLOCK_THREAD_CPUTIME_ID) - before);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(answered, at_once);
        return processor_time(CLOCK_PROCESS_CPUTIME_ID) - spent;
    }

    static std::chrono::nanoseconds processor_time(clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

    std::optional<CountingProxy> proxy;
    const std::thread::id caller = std::this_thread::get_id();
    std::chrono::nanoseconds longest_pump{};  // of the frame's own processor time
};

// Reading the trusted certificates takes a few hundred milliseconds of processor time: none of it is a frame's, and
// it is spent once a run. Counted in processor time, so that a busy machine does not change the verdict.
TEST_F(SharedTlsServer, TheClientKeepsItsConnectionAndNoFrameWaitsForIt) {
    // So many certificates to trust that reading them takes a few frames' time.
    const std::string authority = folder("authority.pem");
    const std::string certificate = read_file(tls->certificate);
    std::ofstream out(authority);
    for (int i = 0; i < 2000; ++i) out << certificate;
    out.close();
    HttpClient http(authority);

    for (int i = 0; i < 20; ++i) exchange(http, 1);
    EXPECT_EQ(proxy->accepted(), 1);
    // Two at once take a second connection, and its handshake does not read the certificates again.
    proxy->hold_answers_until(2);
    EXPECT_LT(exchange(http, 2), 150ms);
    EXPECT_EQ(proxy->accepted(), 2);
    EXPECT_LT(longest_pump, 30ms);
}

TEST_F(SharedTlsServer, RequestsBeyondTheClientsConnectionsWaitForOne) {
    for (const int most : {1, 3}) {
        HttpClient http(tls->certificate, most);
        const CountingProxy& counted = proxy.emplace(server_port());
        exchange(http, 12);
        EXPECT_EQ(counted.most_open(), most);
    }
}

}  // namespace
