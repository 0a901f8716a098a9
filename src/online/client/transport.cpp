/*
 * Carries batches either over HTTP to a server or to a backend service run within the game. Both
 * ways give the handler no replies when the exchange fails, so the caller need not know which one
 * it has. The remote one is driven by pumping the HTTP client, the local one by its own `pump`.
 */
#include "online/client/transport.h"

#include <future>

#include "backend/database.h"
#include "backend/service.h"
#include "backend/wire.h"
#include "engine/core/errors.h"

namespace {

class RemoteTransport : public Transport {
public:
    // With the slashes stripped, an address gives the same request URLs whether or not it was
    // written with one at the end.
    RemoteTransport(HttpClient& http, std::string server) : http_(http), server_(std::move(server)) {
        while (server_.ends_with('/')) server_.pop_back();
    }

    void exchange(backend::Batch batch, Handler on_replies) override {
        http_.send({server_ + backend::kBatchPath, backend::wire::encode(batch)},
                   [on_replies = std::move(on_replies)](HttpResponse response) {
                       on_replies(response.ok() ? backend::wire::decode_replies(response.body) : std::nullopt);
                   });
    }

    void ping(HttpClient::Handler on_response) override {
        http_.send({server_ + backend::kPingPath}, std::move(on_response));
    }

private:
    HttpClient& http_;
    std::string server_;
};

// The service is used only by the task that `exchange` starts, one at a time, so it needs no lock.
// The handlers stay with the thread that pumps.
class LocalTransport : public Transport {
public:
    LocalTransport(std::filesystem::path folder, std::string password, std::function<Instant()> clock, bool lockstep)
        : folder_(std::move(folder)),
          password_(std::move(password)),
          clock_(std::move(clock)),
          launch_(lockstep ? std::launch::deferred : std::launch::async) {}

    void exchange(backend::Batch batch, Handler on_replies) override {
        on_replies_ = std::move(on_replies);
        // The clock is read here, not in the task, so the batch bears the time of asking and
        // `clock_` is not called from another thread.
        replies_ = std::async(launch_, [this, batch = std::move(batch), now = clock_()] { return serve(batch, now); });
    }

    void ping(HttpClient::Handler on_response) override { pings_.push_back(std::move(on_response)); }

    void pump() override {
        // The list is taken out first, so a handler that pings again adds to a fresh list,
        // answered at the next pump, and does not disturb this loop.
        for (const auto& on_response : std::exchange(pings_, {})) {
            on_response({.status = 204, .date = http_date_text(clock_())});
        }
        // Deferred work reports `deferred`, never `ready`, so the test is against `timeout`; `get`
        // then runs that work right here. After `get` the future is no longer valid, so the
        // handler is called once. It is moved out beforehand, which lets it start the next
        // exchange.
        if (replies_.valid() && replies_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
            std::exchange(on_replies_, {})(replies_.get());
        }
    }

private:
    Replies serve(const backend::Batch& batch, Instant now) {
        try {
            // Opened by the first batch, within the task. After a failure `service_` is still
            // empty, so the next batch tries again.
            if (!service_) open();
        } catch (const std::exception& failure) {
            log_line(fmt::format("The backend's file cannot be opened: {}", failure.what()));
            return std::nullopt;
        }
        return service_->handle(batch, {"local", now});
    }

    // The store holds the same progress, so after a damaged file is set aside a new sign-in uploads it again.
    void open() {
        try {
            service_.emplace(folder_, password_);
        } catch (const sqlite::Error& failure) {
            // Other failures leave the file where it is, since its contents may be whole.
            if (!failure.damaged()) throw;
            const std::string file = backend::database_file(folder_);
            const std::string aside = fmt::format("{}.damaged-{}", file, backend::stored_time(backend::system_time()));
            // The write-ahead log can hold commits that the main file lacks, and SQLite finds it
            // by name. Both get the same new stem, so they still belong together, and the new
            // database does not meet an old log.
            for (const char* suffix : {"", "-wal"}) {
                if (std::filesystem::exists(file + suffix)) std::filesystem::rename(file + suffix, aside + suffix);
            }
            service_.emplace(folder_, password_);
        }
    }

    std::filesystem::path folder_;
    std::string password_;
    std::function<Instant()> clock_;
    std::launch launch_;
    std::optional<backend::Service> service_;
    std::vector<HttpClient::Handler> pings_;
    Handler on_replies_;
    std::future<Replies> replies_;  // last, because its destructor waits for the work that uses the members above
};

}  // namespace

// `http` is kept by reference and has to outlive the transport.
std::unique_ptr<Transport> make_remote_transport(HttpClient& http, std::string server) {
    return std::make_unique<RemoteTransport>(http, std::move(server));
}

std::unique_ptr<Transport> make_local_transport(std::filesystem::path folder, std::string password,
                                                std::function<Instant()> clock, bool lockstep) {
    return std::make_unique<LocalTransport>(std::move(folder), std::move(password), std::move(clock), lockstep);
}
