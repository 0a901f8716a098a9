#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

struct Error : std::runtime_error {
    Error(int code, const char* message, int system_error = 0)
        : std::runtime_error(message), code(code), system_error(system_error) {}
    // The file is not a database, or no longer a whole one.
    bool damaged() const;
    // The disk is full, or the file may grow no further.
    bool no_room() const;
    // The file or its folder may not be written.
    bool not_allowed() const;
    int code;
    int system_error;  // the errno of the call that failed, or 0
};

// The rows of a running statement.
class Rows {
public:
    explicit Rows(sqlite3_stmt* statement) : statement_(statement) {}

    bool next();
    bool is_integer(int column) const;
    bool is_real(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    friend class Database;
    struct Reset {
        void operator()(sqlite3_stmt* statement) const;
    };

    void bind(int slot, std::int64_t value);
    void bind(int slot, int value) { bind(slot, std::int64_t{value}); }
    void bind(int slot, double value);
    void bind(int slot, std::string_view value);

    std::unique_ptr<sqlite3_stmt, Reset> statement_;
};

// Only a literal converts to this, so outside input can reach a statement as a bound value alone.
struct Sql {
    consteval Sql(const char* text) : text(text) {}
    const char* text;
};

// Statements are prepared once and kept. Every failure throws an Error.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    template <class... Values>
    Rows query(Sql sql, const Values&... values) {
        Rows rows(prepare(sql));
        [[maybe_unused]] int slot = 0;
        (rows.bind(++slot, values), ...);
        return rows;
    }

    template <class... Values>
    void run(Sql sql, const Values&... values) {
        for (Rows rows = query(sql, values...); rows.next();) {
        }
    }

    std::int64_t last_row_id() const;
    int rows_changed() const;
    // False once a failure has rolled the whole transaction back.
    bool in_transaction() const;
    // Opened for reading alone, as a file that may not be written is.
    bool read_only() const;

private:
    friend class Transaction;
    friend class Savepoint;
    struct Close {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* prepare(Sql sql);

    std::unique_ptr<sqlite3, Close> database_;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Close>> statements_;
};

// Rolls back unless it was committed.
class Transaction {
public:
    // A reading one takes no lock until it writes, and in a write-ahead log it never blocks a writer.
    enum class Kind { Write, Read };

    explicit Transaction(Database& database, Kind kind = Kind::Write);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& database_;
};

// A part of a transaction that can be undone alone: rolls back to where it began unless it was released.
class Savepoint {
public:
    explicit Savepoint(Database& database);
    Savepoint(const Savepoint&) = delete;
    ~Savepoint();

    void release();

private:
    Database& database_;
    bool released_ = false;
};

}  // namespace sqlite
