#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "engine/core/text.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxResponseBytes = 16 << 20;

template <auto Free>
struct Deleter {
    void operator()(auto* pointer) const { Free(pointer); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

std::string url_part(std::string_view url, CURLUPart part) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK) {
        return {};
    }
    return Owned<char, curl_free>(text).get();
}

bool is_loopback(std::string_view url) {
    const std::string host = url_part(url, CURLUPART_HOST);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == 127;
    return host == "localhost" || host == "[::1]";
}

std::size_t append_to_body(char* data, std::size_t, std::size_t size, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + size > kMaxResponseBytes) return 0;
    body.append(data, size);
    return size;
}

// The server answered, but is not who it says it is, or its certificate cannot be checked.
bool is_unverified(CURLcode result) {
    constexpr CURLcode kUnverified[] = {CURLE_PEER_FAILED_VERIFICATION, CURLE_SSL_CACERT_BADFILE,
                                        CURLE_SSL_CRL_BADFILE,          CURLE_SSL_ISSUER_ERROR,
                                        CURLE_SSL_PINNEDPUBKEYNOTMATCH, CURLE_SSL_INVALIDCERTSTATUS};
    return std::ranges::find(kUnverified, result) != std::end(kUnverified);
}

struct Transfer {
    HttpRequest request;
    HttpResponse response;
    HttpClient::Handler on_response;
    Owned<CURL, curl_easy_cleanup> easy;
    std::chrono::steady_clock::time_point deadline;

    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        curl_header* date = nullptr;
        if (curl_easy_header(easy.get(), "date", 0, CURLH_HEADER, -1, &date) == CURLHE_OK) response.date = date->value;
        if (result != CURLE_OK) {
            response.failure =
                is_unverified(result) ? HttpResponse::Failure::Unverified : HttpResponse::Failure::Unanswered;
            response.error = curl_easy_strerror(result);
        } else if (status >= 400) {
            response.failure = HttpResponse::Failure::Refused;
            response.error = "status " + std::to_string(status);
        }
    }
};

}  // namespace

bool is_private_enough(std::string_view url) {
    const std::string scheme = url_part(url, CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && is_loopback(url));
}

std::vector<std::string> same_server_spellings(std::string_view url) {
    const std::string scheme = lower_case(url_part(url, CURLUPART_SCHEME));
    const std::string host = lower_case(url_part(url, CURLUPART_HOST));
    if (scheme.empty() || host.empty()) return {};
    std::string path = url_part(url, CURLUPART_PATH);
    while (path.ends_with('/')) path.pop_back();

    // Only the names that the machine gives itself: 127.0.0.2 may well be another server.
    std::vector<std::string> hosts{host};
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") hosts = {"127.0.0.1", "localhost", "[::1]"};
    const std::string port = url_part(url, CURLUPART_PORT);
    const std::string usual = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
    std::vector<std::string> ports{":" + port};
    if (port.empty() || port == usual) ports = {"", usual.empty() ? "" : ":" + usual};

    std::vector<std::string> spellings;
    for (const std::string& each_host : hosts) {
        for (const std::string& each_port : ports) {
            for (const char* end : {"", "/"}) spellings.push_back(scheme + "://" + each_host + each_port + path + end);
        }
    }
    return spellings;
}

// The worker thread owns libcurl's handles; the two lists are all that the caller's thread shares with it.
struct HttpClient::State {
    std::string authority_file;
    int most_connections = 0;
    std::string local_address;  // as libcurl names one that is not an interface
    Owned<CURLM, curl_multi_cleanup> multi;
    Owned<curl_slist, curl_slist_free_all> json_headers;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;  // the worker's alone

    std::mutex mutex;
    std::condition_variable answered;
    std::deque<std::unique_ptr<Transfer>> sent;      // for the worker to start
    std::deque<std::unique_ptr<Transfer>> finished;  // for `pump` to hand out
    std::size_t under_way = 0;                       // sent and not yet finished
    bool stopping = false;

    std::deque<std::unique_ptr<Transfer>> ready;  // the caller's alone: what `pump` took and has yet to hand out
    std::thread worker;

    // Started on first use: a game that hosts its own backend never pays for it.
    void start() {
        static const bool curl_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (curl_ready) multi.reset(curl_multi_init());
        if (!multi) throw std::runtime_error("libcurl could not start");
        if (most_connections > 0) {
            curl_multi_setopt(multi.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(most_connections));
        }
        json_headers.reset(curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/json"), "Expect:"));
        worker = std::thread([this] { work(); });
    }

    void stop() {
        if (!worker.joinable()) return;
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi.get());
        worker.join();
        for (const auto& [easy, transfer] : running) curl_multi_remove_handle(multi.get(), easy);
    }

    // Name lookups, connections, handshakes and transfers all happen here, so that no frame waits for them.
    void work() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> arrived;
            {
                const std::lock_guard lock(mutex);
                if (stopping) return;
                arrived.swap(sent);
            }
            for (auto& transfer : arrived) begin(std::move(transfer));
            int count = 0;
            curl_multi_perform(multi.get(), &count);
            while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
                end(message->easy_handle, message->data.result);
            }
            // `send` and `stop` wake it early; libcurl shortens the wait to its own next deadline.
            curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(end_overdue() / 1ms), nullptr);
        }
    }

    void end(CURL* easy, CURLcode result) {
        auto transfer = std::move(running.extract(easy).mapped());
        transfer->finish(result);
        curl_multi_remove_handle(multi.get(), easy);
        hand_over(std::move(transfer));
    }

    // libcurl does not time a request out while it waits for a connection to come free, so the client does; how
    // long until the next one is due.
    std::chrono::milliseconds end_overdue() {
        const auto now = std::chrono::steady_clock::now();
        std::vector<CURL*> overdue;
        auto next = now + 1s;
        for (const auto& [easy, transfer] : running) {
            if (transfer->deadline <= now) overdue.push_back(easy);
            next = std::min(next, transfer->deadline);
        }
        for (CURL* easy : overdue) end(easy, CURLE_OPERATION_TIMEDOUT);
        return std::chrono::ceil<std::chrono::milliseconds>(
            std::max(next - now, std::chrono::steady_clock::duration{}));
    }

    void begin(std::unique_ptr<Transfer> transfer) {
        transfer->deadline = std::chrono::steady_clock::now() + transfer->request.time_limit;
        transfer->easy.reset(curl_easy_init());
        CURL* easy = transfer->easy.get();
        if (easy) configure(*transfer);
        if (!easy || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
            transfer->response.failure = HttpResponse::Failure::Unanswered;
            transfer->response.error = "libcurl refused a request";
            return hand_over(std::move(transfer));
        }
        running.emplace(easy, std::move(transfer));
    }

    void hand_over(std::unique_ptr<Transfer> transfer) {
        {
            const std::lock_guard lock(mutex);
            --under_way;
            finished.push_back(std::move(transfer));
        }
        answered.notify_all();
    }

    void configure(Transfer& transfer) const {
        CURL* easy = transfer.easy.get();
        const HttpRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // a time-out does not wait for a hanging name lookup
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append_to_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.response.body);
        if (is_loopback(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
        if (!local_address.empty()) curl_easy_setopt(easy, CURLOPT_INTERFACE, local_address.c_str());
        trust(easy);
        if (!request.json.empty()) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, json_headers.get());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.json.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.json.data());
        }
    }

    // libcurl keeps the certificates it read for the life of the multi handle, but only those of one file: with a
    // folder beside it, as the system's default has, it reads them all again for every connection.
    void trust(CURL* easy) const {
        // The cheapest key exchanges first, which servers ask for anyway, rather than the system's default order.
        curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384:P-521");
        if (!authority_file.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, authority_file.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
            return;
        }
        char* bundle = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle && *bundle) {
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
    }
};

HttpClient::HttpClient(std::string authority_file, int most_connections, std::string local_address)
    : state_(std::make_unique<State>()) {
    state_->authority_file = std::move(authority_file);
    state_->most_connections = most_connections;
    if (!local_address.empty()) state_->local_address = "host!" + local_address;
}

HttpClient::~HttpClient() {
    state_->stop();
}

void HttpClient::send(HttpRequest request, Handler on_response) {
    auto transfer = std::make_unique<Transfer>(Transfer{std::move(request), {}, std::move(on_response), nullptr});
    if (!is_private_enough(transfer->request.url)) {
        transfer->response.failure = HttpResponse::Failure::Unanswered;
        transfer->response.error = "only https may leave this machine";
        const std::lock_guard lock(state_->mutex);
        state_->finished.push_back(std::move(transfer));
        return;
    }
    if (!state_->multi) state_->start();
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->under_way;
        state_->sent.push_back(std::move(transfer));
    }
    curl_multi_wakeup(state_->multi.get());
}

void HttpClient::pump(std::chrono::milliseconds patience) {
    {
        std::unique_lock lock(state_->mutex);
        if (patience.count() > 0) {
            state_->answered.wait_for(lock, patience,
                                      [&] { return !state_->finished.empty() || state_->under_way == 0; });
        }
        std::ranges::move(state_->finished, std::back_inserter(state_->ready));
        state_->finished.clear();
    }
    // Each leaves the list before its handler runs, so a handler may send, or throw, without losing the others.
    for (std::size_t left = state_->ready.size(); left > 0; --left) {
        const auto transfer = std::move(state_->ready.front());
        state_->ready.pop_front();
        transfer->on_response(std::move(transfer->response));
    }
}

bool HttpClient::idle() const {
    const std::lock_guard lock(state_->mutex);
    return state_->under_way == 0 && state_->finished.empty() && state_->ready.empty();
}
