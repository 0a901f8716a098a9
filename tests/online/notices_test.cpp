// What the player is told when the shared server cannot be reached, or cannot be trusted.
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
        play(fmt::format("restart\nuntil \"{}\" 10\nsee \"기존 접속을 종료합니다\"", notice));
    }
}

}  // namespace
