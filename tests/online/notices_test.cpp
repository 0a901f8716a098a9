// What the player is told when the shared server cannot be reached, or cannot be trusted.
#include <fstream>

#include "backend/http_server.h"
#include "backend/service.h"
#include "support/certificate.h"
#include "support/game_test.h"

namespace {

using ServerNotices = GameTest;

// The game trusts the system's authorities alone, and none of them signed this server's certificate.
TEST_F(ServerNotices, AServerThatCannotBeVerifiedIsToldApartFromOneThatDoesNotAnswer) {
    const TempFolder folder;
    const SelfSigned tls(folder.path());
    backend::Service service(folder.path());
    const backend::HttpServer server(service, {.certificate_file = tls.certificate, .key_file = tls.key});
    ASSERT_TRUE(server.url().starts_with("https://"));

    const std::pair<std::string, std::string_view> cases[] = {
        {server.url(), "서버의 인증서를 확인할 수 없습니다."},
        {"https://127.0.0.1:1", "인터넷 연결이 불안정합니다."},
    };
    for (const auto& [url, notice] : cases) {
        options.launch.server = url;
        // A server that does not answer is given half a minute, since it may be restarting.
        play(fmt::format("restart\nuntil \"{}\" 45\nsee \"기존 접속을 종료합니다\"", notice));
    }
}

// A relative path names a file in the data folder; a file that cannot be read is not blamed on the server.
TEST_F(ServerNotices, TheAuthorityIsReadFromTheDataFolderAndAnUnreadableOneIsSaidSo) {
    const TempFolder folder;
    const SelfSigned tls(folder.path());
    backend::Service service(folder.path());
    const backend::HttpServer server(service, {.certificate_file = tls.certificate, .key_file = tls.key});
    const TempFolder data;
    std::filesystem::create_directories(data.path() / "keys");
    std::filesystem::copy_file(tls.certificate, data.path() / "keys/server.pem");
    std::ofstream(data.path() / "keys/empty.pem").close();
    options.launch.data_folder = data.path();
    options.launch.server = server.url();

    for (const char* file : {"keys/missing.pem", "keys", "keys/empty.pem"}) {
        std::ofstream(data.path() / "settings.toml") << fmt::format("server_authority = \"{}\"\n", file);
        play("restart\nuntil \"서버 인증서 파일을 읽을 수 없습니다.\" 10\nsee \"server_authority\"");
    }
    std::ofstream(data.path() / "settings.toml") << "server_authority = \"keys/server.pem\"\n";
    play("restart\nuntil \"이 기기로 바로 시작\" 10\nwait 2\nsee \"이 기기로 바로 시작\"");
}

}  // namespace
