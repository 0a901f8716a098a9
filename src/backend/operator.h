#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/store/sqlite.h"

namespace backend {

// What the person who runs a backend can do to it, also while it serves.
// A field that would break a record throws std::invalid_argument, and nothing is written.
class Operator {
public:
    struct Mail {
        std::string target;  // a player id, or kEveryone
        std::string reward;  // one of kMailRewards
        std::int64_t count = 0;
        std::string title;
        std::string text;
    };

    struct Player {
        std::string id;
        std::string nickname;  // with its controls written out, for a terminal
        std::string service;
        std::string created;
        std::string saved;
    };

    // Records must end after `now`, or nobody would ever see them.
    explicit Operator(const std::filesystem::path& folder, Instant now);

    // Each gives the index of its new record.
    int send_mail(const Mail& mail, Instant expires);
    int ban(const std::string& player, Instant expires);
    int announce_maintenance(Instant ends);

    // Ends a record early: lifts a ban, ends maintenance or withdraws a mail.
    void expire(int index);
    void set_minimum_version(const std::string& version);
    std::vector<Player> players();

private:
    void require_player(const std::string& player);
    int append(const Mail& record, Instant expires);

    sqlite::Database database_;
    Instant now_;
};

}  // namespace backend
