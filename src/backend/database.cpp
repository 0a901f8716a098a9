#include "backend/database.h"

#include <fstream>

#include "backend/rules.h"
#include "engine/core/text.h"

namespace backend {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr sqlite::Sql kTables[] = {
    // The name-and-passphrase sign-in service, and the short-lived tokens by which it vouches for a player.
    R"(CREATE TABLE IF NOT EXISTS identities (
        id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, passphrase_hash TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS identity_tokens (
        token_hash TEXT PRIMARY KEY, identity INTEGER NOT NULL, expires INTEGER NOT NULL))",

    R"(CREATE TABLE IF NOT EXISTS accounts (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user_name TEXT NOT NULL UNIQUE, nickname TEXT UNIQUE COLLATE NOCASE,
        created INTEGER NOT NULL, saved INTEGER, owner_device TEXT, last_upload INTEGER NOT NULL DEFAULT 0,
        nickname_key TEXT))",
    R"(CREATE TABLE IF NOT EXISTS sessions (
        id INTEGER PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, account INTEGER NOT NULL, last_used INTEGER))",
    "CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions (account)",
    R"(CREATE TABLE IF NOT EXISTS datasets (
        account INTEGER NOT NULL, name TEXT NOT NULL, attributes TEXT NOT NULL, PRIMARY KEY (account, name)))",

    // Players keep their receipts by position, so a record is never deleted or moved.
    R"(CREATE TABLE IF NOT EXISTS records (
        position INTEGER PRIMARY KEY, target TEXT NOT NULL, expires INTEGER NOT NULL, kind TEXT NOT NULL,
        count INTEGER NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL))",
    // A player is sent only the live records for them and for everyone, however many were ever sent.
    "CREATE INDEX IF NOT EXISTS records_by_target ON records (target, expires)",
    "CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)",

    R"(CREATE TABLE IF NOT EXISTS team_members (
        team TEXT NOT NULL, account INTEGER NOT NULL, PRIMARY KEY (team, account)))",
    R"(CREATE TABLE IF NOT EXISTS messages (
        id INTEGER PRIMARY KEY, team TEXT NOT NULL, account INTEGER NOT NULL, text TEXT NOT NULL))",

    R"(CREATE TABLE IF NOT EXISTS statistics (
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, time INTEGER NOT NULL, name TEXT NOT NULL))",
    // NUMERIC keeps a whole number as a number and anything else as text.
    R"(CREATE TABLE IF NOT EXISTS statistic_values (
        statistic INTEGER NOT NULL, name TEXT NOT NULL, value NUMERIC NOT NULL))",
};

// Columns that came after the first files were made: a file from before gets them empty.
struct AddedColumn {
    std::string_view table;
    std::string_view column;
    sqlite::Sql addition;
};

constexpr AddedColumn kAddedColumns[] = {
    {"accounts", "nickname_key", "ALTER TABLE accounts ADD COLUMN nickname_key TEXT"},
    {"sessions", "last_used", "ALTER TABLE sessions ADD COLUMN last_used INTEGER"},
};

constexpr sqlite::Sql kLaterIndexes[] = {
    // A nickname that could pass for a taken one is taken too. Names from before this rule keep theirs.
    "CREATE UNIQUE INDEX IF NOT EXISTS accounts_by_nickname_key ON accounts (nickname_key)",
};

void add_columns(sqlite::Database& database) {
    for (const auto& [table, column, addition] : kAddedColumns) {
        if (!database.query("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", table, column).next()) {
            database.run(addition);
        }
    }
    for (const sqlite::Sql& index : kLaterIndexes) database.run(index);
}

// Which rules the stored names and their keys follow: written by these, at open, once the names are brought to them.
constexpr std::string_view kNicknameRulesSetting = "nickname_rules";
constexpr std::string_view kNicknameRules = "2";

// The first of two old names that look alike gets the key; the other keeps its name, and no key. Under new rules
// every name is composed and keyed anew, those that held a key first, so that a name already kept apart stays so.
void fill_nickname_keys(sqlite::Database& database) {
    const bool current = [&] {
        auto rules = database.query("SELECT value FROM settings WHERE name = ?", kNicknameRulesSetting);
        return rules.next() && rules.text(0) == kNicknameRules;
    }();
    std::vector<std::pair<std::int64_t, std::string>> named;
    auto rows = database.query(
        "SELECT id, nickname FROM accounts WHERE nickname IS NOT NULL AND (NOT ? OR nickname_key IS NULL) "
        "ORDER BY nickname_key IS NULL, id",
        current);
    while (rows.next()) named.emplace_back(rows.integer(0), rows.text(1));
    if (!current) database.run("UPDATE accounts SET nickname_key = NULL");
    for (auto& [account, nickname] : named) {
        // Stored decomposed, a name would never match the composed sender of its own chat lines.
        if (const auto composed = normalized(nickname); !current && composed && *composed != nickname) {
            database.run("UPDATE OR IGNORE accounts SET nickname = ? WHERE id = ?", *composed, account);
            if (database.rows_changed() > 0) nickname = *composed;
        }
        database.run("UPDATE OR IGNORE accounts SET nickname_key = ? WHERE id = ?", nickname_key(nickname), account);
    }
    database.run("INSERT OR REPLACE INTO settings VALUES (?, ?)", kNicknameRulesSetting, kNicknameRules);
}

}  // namespace

fs::path database_file(const fs::path& folder) {
    return folder / "backend.db";
}

sqlite::Database open_database(const fs::path& folder) {
    const fs::path file = database_file(folder);
    if (!fs::exists(file)) {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::app).close();
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    sqlite::Database database(file);
    // An acknowledged save must outlast a power cut, not only a killed process.
    database.run("PRAGMA synchronous = FULL");
    {
        sqlite::Transaction transaction(database);
        for (const sqlite::Sql& table : kTables) database.run(table);
        add_columns(database);
        fill_nickname_keys(database);
        transaction.commit();
    }
    return database;
}

sqlite::Database open_reader(const fs::path& folder) {
    sqlite::Database database(database_file(folder));
    database.run("PRAGMA query_only = ON");
    return database;
}

std::string player_id(std::int64_t account) {
    return fmt::format("P{:07}", account);
}

std::optional<std::int64_t> account_number(std::string_view id) {
    const auto number = id.empty() ? std::nullopt : try_parse_long(id.substr(1));
    return number && player_id(*number) == id ? number : std::nullopt;
}

Instant system_time() {
    return floor<milliseconds>(system_clock::now());
}

std::int64_t stored_time(Instant time) {
    return floor<seconds>(time.time_since_epoch()).count();
}

std::string universal_text(std::int64_t stored) {
    return date_time_text(DateTime(seconds(stored)));
}

}  // namespace backend
