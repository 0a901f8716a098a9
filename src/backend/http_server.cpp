#include "backend/http_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <thread>

#include "backend/database.h"
#include "backend/service.h"
#include "backend/wire.h"
#include "engine/core/date_time.h"

namespace backend {
namespace {

constexpr char kJson[] = "application/json";
constexpr std::size_t kWorkerThreads = 64;
constexpr int kSocketTimeoutSeconds = 5;

void refuse(httplib::Response& response, int status, std::string_view error) {
    response.status = status;
    response.set_content(wire::encode_error(error), kJson);
}

void serve_batch(Service& service, const httplib::Request& request, httplib::Response& response,
                 const httplib::ContentReader& read) {
    if (request.is_multipart_form_data()) return refuse(response, 400, error::kMalformed);

    // Counted here because the library's own limit sees neither chunked nor compressed bodies.
    std::string body;
    const bool whole = read([&](const char* data, std::size_t size) {
        body.append(data, size);
        return body.size() <= kMaxBodyBytes;
    });
    if (body.size() > kMaxBodyBytes || response.status == 413) return refuse(response, 413, error::kTooLarge);

    const auto batch = whole ? wire::decode_batch(body) : std::nullopt;
    if (!batch) return refuse(response, 400, error::kMalformed);
    if (batch->calls.size() > kMaxCalls) return refuse(response, 413, error::kTooLarge);
    response.set_content(wire::encode(service.handle(*batch, {request.remote_addr, system_time()})), kJson);
}

void add_routes(httplib::Server& server, Service& service) {
    using Handled = httplib::Server::HandlerResponse;
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Date", http_date_text(system_time()));
        if (request.method == "POST" && request.path == kBatchPath) return Handled::Unhandled;
        if ((request.method == "GET" || request.method == "HEAD") && request.path == kPingPath) {
            response.status = 204;
        } else {
            refuse(response, 404, error::kUnknownCall);
        }
        return Handled::Handled;
    });
    server.Post(kBatchPath,
                [&service](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& read) { serve_batch(service, request, response, read); });
}

std::unique_ptr<httplib::Server> make_server(const HttpServer::Options& options) {
    if (options.certificate_file.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(options.certificate_file.c_str(), options.key_file.c_str());
    if (!server->is_valid()) throw std::runtime_error("cannot use the certificate and key");
    return server;
}

}  // namespace

struct HttpServer::Listener {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

HttpServer::HttpServer(Service& service, const Options& options) : listener_(std::make_unique<Listener>()) {
    listener_->server = make_server(options);
    httplib::Server& server = *listener_->server;
    add_routes(server, service);
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // A kept connection would hold one of the threads for as long as its player plays.
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_read_timeout(kSocketTimeoutSeconds);
    server.set_write_timeout(kSocketTimeoutSeconds);

    // The library's default also shares the port, which would let a second server take half the players.
    auto listening = std::make_shared<socket_t>();
    server.set_socket_options([listening](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listening = socket;
    });
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.host);
    } else if (!server.bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.host, options.port));
    ::listen(*listening, SOMAXCONN);  // the library's backlog of 5 drops connections that arrive together

    const bool ipv6 = options.host.find(':') != std::string::npos;
    url_ = fmt::format("{}://{}:{}", options.certificate_file.empty() ? "http" : "https",
                       ipv6 ? "[" + options.host + "]" : options.host, port);
    listener_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();  // a stop before this would be lost
}

HttpServer::~HttpServer() {
    listener_->server->stop();
    listener_->thread.join();
}

}  // namespace backend
