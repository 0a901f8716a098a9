#include <gmock/gmock.h>

#include "backend/http_server.h"
#include "backend/service.h"
#include "engine/net/http_client.h"
#include "headless/temp_folder.h"
#include "support/certificate.h"

namespace backend {
namespace {

HttpResponse fetch(HttpRequest request, const std::string& authority_file = {}) {
    HttpClient http(authority_file);
    HttpResponse answer;
    http.send(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
    while (!http.idle()) http.pump(std::chrono::milliseconds(50));
    return answer;
}

TEST(Http, MalformedAndOversizedBodiesAreRefused) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});

    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"not json", error::kMalformed},
        {"[]", error::kMalformed},
        {R"({"session":1,"device":"","sequence":0,"calls":[]})", error::kMalformed},
        {R"({"session":"","device":"","sequence":0,"calls":[{"type":"event","key":"","fields":[["a"]]}]})",
         error::kMalformed},
        {std::string(200'000, '[') + std::string(200'000, ']'), error::kMalformed},
        {std::string(kMaxBodyBytes + 1, ' '), error::kTooLarge},
    };
    for (const auto& [body, expected] : bodies) {
        const HttpResponse response = fetch({server.url() + kBatchPath, body});
        EXPECT_FALSE(response.ok());
        EXPECT_THAT(response.body, testing::HasSubstr(expected)) << body.substr(0, 80);
    }
    EXPECT_TRUE(try_parse_http_date(fetch({server.url() + kPingPath}).date));
}

TEST(Http, OnlyVerifiedTlsLeavesTheMachine) {
    for (const char* url : {"http://127.0.0.1:1/", "http://localhost/", "http://[::1]:8/", "https://example.org/"}) {
        EXPECT_TRUE(is_private_enough(url)) << url;
    }
    for (const char* url : {"http://example.org/", "http://127.0.0.1.example.org/", "http://localhost@example.org/",
                            "file:///etc/passwd", "localhost", ""}) {
        EXPECT_EQ(fetch({url}).error, "only https may leave this machine") << url;
    }

    const TempFolder folder;
    const SelfSigned tls(folder.path());
    Service service(folder.path());
    const HttpServer server(service, {.certificate_file = tls.certificate, .key_file = tls.key});
    EXPECT_EQ(fetch({server.url() + kPingPath}).failure, HttpResponse::Failure::Unverified);
    EXPECT_EQ(fetch({server.url() + kPingPath}, tls.certificate).error, "");
}

}  // namespace
}  // namespace backend
