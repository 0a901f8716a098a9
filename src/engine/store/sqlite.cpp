/*
 * Wraps SQLite's C interface so that handles free themselves and failed calls throw an Error. A
 * query takes a kept statement from prepare, binds its values and hands it out as Rows, which
 * resets it when it goes out of scope. Database owns both connection and statements, so no Rows,
 * Transaction or Savepoint may outlive it. The guards undo their work in their destructors, which
 * call SQLite directly because run could throw there.
 */
#include "engine/store/sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace sqlite {
namespace {

// How long a call waits for another connection's lock before it fails as busy.
constexpr int kBusyMilliseconds = 2000;

int last_error_of(sqlite3_file* file) {
    int error = 0;
    // A file that is not open has no methods; its error then counts as 0.
    if (file && file->pMethods) file->pMethods->xFileControl(file, SQLITE_FCNTL_LAST_ERRNO, &error);
    return error;
}

// SQLite keeps the errno of a failed write with the file, the log's or the database's, not with the connection.
int system_error_of(sqlite3* database) {
    sqlite3_file* log = nullptr;
    sqlite3_file* file = nullptr;
    sqlite3_file_control(database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    sqlite3_file_control(database, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    // The first that is not zero wins: 0 for the log, 28 for the database file and 5 for the
    // connection give 28.
    for (const int error : {last_error_of(log), last_error_of(file), sqlite3_system_errno(database)}) {
        if (error != 0) return error;
    }
    return 0;
}

void check(int code, sqlite3* database) {
    // The message and the errno are fetched before the throw, because unwinding resets or closes
    // the handles they come from.
    if (code != SQLITE_OK) throw Error(code, sqlite3_errmsg(database), system_error_of(database));
}

}  // namespace

bool Error::damaged() const {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A failed read or write says why only through its errno.
bool Error::no_room() const {
    // The low byte is the primary code, so extended codes match as well: SQLITE_IOERR_WRITE is
    // 778, and 778 & 0xff is 10, SQLITE_IOERR.
    const bool input_output = (code & 0xff) == SQLITE_IOERR;
    return (code & 0xff) == SQLITE_FULL ||
           (input_output && (system_error == ENOSPC || system_error == EDQUOT || system_error == EFBIG));
}

bool Error::not_allowed() const {
    constexpr int kRefusals[] = {SQLITE_READONLY, SQLITE_PERM, SQLITE_CANTOPEN, SQLITE_AUTH};
    const bool input_output = (code & 0xff) == SQLITE_IOERR;
    return std::ranges::find(kRefusals, code & 0xff) != std::end(kRefusals) ||
           (input_output && (system_error == EACCES || system_error == EPERM || system_error == EROFS));
}

void Rows::Reset::operator()(sqlite3_stmt* statement) const {
    // Only rewinds the statement, which also ends its read. The Database still owns it and will
    // run it again, so it must not be finalized here.
    sqlite3_reset(statement);
}

bool Rows::next() {
    const int code = sqlite3_step(statement_.get());
    // A row and the end of the rows are both codes other than SQLITE_OK, so they must not reach
    // check.
    if (code != SQLITE_ROW && code != SQLITE_DONE) check(code, sqlite3_db_handle(statement_.get()));
    return code == SQLITE_ROW;
}

bool Rows::is_integer(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_INTEGER;
}

bool Rows::is_real(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_FLOAT;
}

std::int64_t Rows::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double Rows::real(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string Rows::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its size. It also keeps zero bytes inside the text. NULL reads as an empty string.
    return text ? std::string(text, sqlite3_column_bytes(statement_.get(), column)) : std::string();
}

void Rows::bind(int slot, std::int64_t value) {
    check(sqlite3_bind_int64(statement_.get(), slot, value), sqlite3_db_handle(statement_.get()));
}

void Rows::bind(int slot, double value) {
    check(sqlite3_bind_double(statement_.get(), slot, value), sqlite3_db_handle(statement_.get()));
}

void Rows::bind(int slot, std::string_view value) {
    const char* text = value.empty() ? "" : value.data();  // a null pointer would bind NULL
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's may go before the statement
    // runs. Slots count from 1, while the columns of a row count from 0.
    check(sqlite3_bind_text64(statement_.get(), slot, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          sqlite3_db_handle(statement_.get()));
}

void Database::Close::operator()(sqlite3* database) const {
    // A connection with live statements refuses to close. Since statements_ is declared after
    // database_, it is destroyed first.
    sqlite3_close(database);
}

void Database::Close::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open(file.c_str(), &opened);
    // SQLite may hand out a handle even when opening fails, so it is taken into ownership before
    // check can throw.
    database_.reset(opened);
    check(code, opened);
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    // With a write-ahead log a commit is atomic without waiting for the disk.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
}

sqlite3_stmt* Database::prepare(Sql sql) {
    // The key is the literal's address, not its text; equal literals at two addresses merely get a
    // statement each. If preparing fails, the entry stays empty and the next call tries again.
    auto& statement = statements_[sql.text];
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        check(sqlite3_prepare_v2(database_.get(), sql.text, -1, &prepared, nullptr), database_.get());
        statement.reset(prepared);
    }
    return statement.get();
}

std::int64_t Database::last_row_id() const {
    return sqlite3_last_insert_rowid(database_.get());
}

int Database::rows_changed() const {
    return sqlite3_changes(database_.get());
}

bool Database::read_only() const {
    return sqlite3_db_readonly(database_.get(), "main") == 1;
}

bool Database::in_transaction() const {
    return !sqlite3_get_autocommit(database_.get());
}

Transaction::Transaction(Database& database, Kind kind) : database_(database) {
    if (kind == Kind::Write) {
        // Takes the write lock now, so that waiting for another writer happens here and not
        // halfway through the changes.
        database_.run("BEGIN IMMEDIATE");
    } else {
        database_.run("BEGIN DEFERRED");
    }
}

Transaction::~Transaction() {
    sqlite3* database = database_.database_.get();
    // Autocommit is on again after a commit, or once SQLite has rolled back by itself; then
    // nothing is left to undo. A commit that failed and left the transaction open is undone here.
    if (!sqlite3_get_autocommit(database)) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    database_.run("COMMIT");
}

Savepoint::Savepoint(Database& database) : database_(database) {
    // The name may repeat: SQLite takes the innermost savepoint called that, so nested ones must
    // end in reverse order.
    database_.run("SAVEPOINT part");
}

Savepoint::~Savepoint() {
    if (released_ || !database_.in_transaction()) return;
    sqlite3* database = database_.database_.get();
    // What this part wrote must not commit with the rest: if it cannot be undone alone, all of it is.
    if (sqlite3_exec(database, "ROLLBACK TO part", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(database, "RELEASE part", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Savepoint::release() {
    database_.run("RELEASE part");
    // Set only after the release succeeded; if it throws, the destructor still undoes the part.
    released_ = true;
}

}  // namespace sqlite
