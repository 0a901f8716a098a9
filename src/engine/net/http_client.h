#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct HttpRequest {
    std::string url;
    std::string json;  // posted when not empty
    std::chrono::milliseconds time_limit{8000};
};

struct HttpResponse {
    // A server that answers nothing, one whose certificate cannot be verified, and one that refuses are told apart.
    enum class Failure { None, Unanswered, Unverified, Refused };
    Failure failure = Failure::None;
    std::string error;  // why there is no answer, or that its status is 400 or above
    int status = 0;
    std::string date;  // the "date" header
    std::string body;

    bool ok() const { return error.empty(); }
};

// True for https addresses, and for plain http only to this machine.
bool is_private_enough(std::string_view url);

// The ways of writing `url` that reach the same server by the same name: the scheme and the host in any case, the
// default port written out or left out, a slash at the end or none, and this machine by any of its usual names.
// The first is the plainest; none when `url` does not parse.
std::vector<std::string> same_server_spellings(std::string_view url);

// Requests that never block: a thread of the client's own looks names up, connects and transfers, keeping its
// connections for the next requests, and the answers are handed out inside `pump`, on the thread that calls it.
// Certificates are verified, and an address that is not private enough gets an error for an answer.
class HttpClient {
public:
    using Handler = std::function<void(HttpResponse)>;

    // `authority_file` names the certificates to trust in place of the system's. With `most_connections`, the
    // requests beyond that many at once wait for a connection to come free. With `local_address`, the connections
    // leave from that address of this machine.
    explicit HttpClient(std::string authority_file = {}, int most_connections = 0, std::string local_address = {});
    // Requests still under way are dropped unanswered.
    ~HttpClient();

    void send(HttpRequest request, Handler on_response);
    // Waits up to `patience` for something to arrive; a frame passes none.
    void pump(std::chrono::milliseconds patience = {});
    bool idle() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
