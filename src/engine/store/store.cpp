/*
 * Keeps named ints, floats and texts in memory and saves them to an SQLite file in a locked
 * folder. Opening loads the whole table into values; getters and setters then work on that map
 * alone, and setters note the touched keys in changed. A commit writes just those keys in one
 * transaction. If the file turns out to be damaged, open moves it aside, starts an empty one and
 * returns the path of the old.
 */
#include "engine/store/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <set>
#include <unordered_map>
#include <variant>

#include "engine/core/text.h"
#include "engine/store/sqlite.h"

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, float, std::string>;

// Lets the map be searched with a string_view, without building a string for each lookup.
struct KeyHash : std::hash<std::string_view> {
    using is_transparent = void;
};

// The system drops the lock with the process, however that ends.
class FolderLock {
public:
    // The folder itself is opened and locked, so no lock file is needed. O_CLOEXEC keeps a program
    // started from this one from inheriting the descriptor and holding the lock on.
    explicit FolderLock(const fs::path& folder) : file_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (file_ < 0) throw std::runtime_error("cannot open the data folder " + folder.string());
        // LOCK_NB makes a taken lock fail at once instead of waiting. The descriptor is then
        // closed by hand, as no destructor runs for an object whose constructor throws.
        if (flock(file_, LOCK_EX | LOCK_NB) == 0) return;
        ::close(file_);
        throw FolderInUse("another copy of the game is using " + folder.string());
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { ::close(file_); }

private:
    int file_;
};

// The files that SQLite keeps beside a database.
constexpr std::array kCompanions = {"", "-wal", "-shm", "-journal"};

// The saves are for their owner's eyes alone. Only the others lose their rights: an owner who made a file
// read-only keeps it so. A file of another owner stays as it is.
void keep_private(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const fs::path companion = file.string() + suffix;
        std::error_code failed;
        const fs::file_status status = fs::status(companion, failed);
        // The mask can only take rights away: 0644 becomes 0600, and 0444 becomes 0400. A failure
        // is left in the error code and does not stop the opening.
        if (fs::exists(status)) fs::permissions(companion, status.permissions() & fs::perms::owner_all, failed);
    }
}

// SQLite gives the companions that it makes the mode of the database.
void make_private(const fs::path& file) {
    // The file is made before SQLite opens it, so it never exists with wider rights; SQLite
    // accepts an empty file as a new database. O_EXCL makes this fail for a file that is already
    // there, which keep_private then handles.
    const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (made >= 0) ::close(made);
    keep_private(file);
}

fs::path set_aside(const fs::path& file) {
    std::string target;
    // Takes the first free number: if store.sqlite.damaged-1 exists, the target ends in damaged-2.
    for (int n = 1; fs::exists(target = fmt::format("{}.damaged-{}", file.string(), n)); ++n) {
    }
    for (const char* suffix : kCompanions) {
        // The companions move along under matching names. A log left behind would lie beside the
        // new database, and the copy would lack what only its log holds.
        if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, target + suffix);
    }
    keep_private(target);
    return target;
}

StoreFault fault_of(const sqlite::Error& error) {
    return error.no_room() ? StoreFault::NoRoom : error.not_allowed() ? StoreFault::NotAllowed : StoreFault::Other;
}

}  // namespace

struct Store::State {
    // Declared first and so destroyed last: the database is closed before the folder is free for
    // another process.
    std::optional<FolderLock> lock;
    fs::path file;
    std::optional<sqlite::Database> database;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    // Only keys are kept here. What to write is looked up in values at the commit, so several
    // changes to one key cost one write.
    std::set<std::string> changed;

    template <class T>
    const T* find(std::string_view key) const {
        const auto found = values.find(key);
        // A value of another type counts as not found, and the getters then return their fallback.
        return found == values.end() ? nullptr : std::get_if<T>(&found->second);
    }

    template <class T, class Given>
    void set(std::string_view key, Given value) {
        // Setting the same value again leaves nothing to write. The type counts too: over an int
        // 1, a float 1 is a change, since find<float> sees nothing there.
        if (const T* old = find<T>(key); old && *old == value) return;
        values.insert_or_assign(std::string(key), T(value));
        changed.emplace(key);
    }

    void load(const fs::path& file) {
        // A first load may have failed after reading some rows, and open then loads again.
        values.clear();
        this->file = file;
        make_private(file);
        database.emplace(file);
        // The value column has no declared type, so SQLite keeps an integer, a real or a text as
        // it was bound. The loop below picks the type in memory by that.
        database->run("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        for (auto rows = database->query("SELECT key, value FROM store"); rows.next();) {
            values[rows.text(0)] = rows.is_integer(1) ? Value(static_cast<int>(rows.integer(1)))
                                   : rows.is_real(1)  ? Value(static_cast<float>(rows.real(1)))
                                                      : Value(rows.text(1));
        }
    }

    void write_changes() {
        // A file that could not be written when it was opened may have been mended since.
        if (database->read_only()) {
            // The second connection is opened while the first is still held, so if this throws,
            // the store keeps the database it had.
            sqlite::Database reopened(file);
            database.reset();
            database.emplace(std::move(reopened));
        }
        // Begun only after a possible reopening, because it holds a reference to the database. If
        // a write throws, its destructor undoes the ones before it.
        sqlite::Transaction transaction(*database);
        for (const std::string& key : changed) {
            const auto write = [&](const auto& value) {
                database->run("REPLACE INTO store VALUES (?, ?)", key, value);
            };
            // A changed key that is no longer in values was erased, so its row goes. For a key
            // that was never saved, the DELETE simply finds nothing.
            if (const auto found = values.find(key); found != values.end()) {
                std::visit(write, found->second);
            } else {
                database->run("DELETE FROM store WHERE key = ?", key);
            }
        }
        transaction.commit();
    }
};

Store::Store() : state_(std::make_unique<State>()) {}
Store::~Store() = default;

std::optional<fs::path> Store::open(const fs::path& folder) {
    // Gives up the old lock first; otherwise opening the same folder again would run into the
    // store's own lock.
    close();
    fs::create_directories(folder);
    state_->lock.emplace(folder);
    const fs::path file = folder / "store.sqlite";
    try {
        state_->load(file);
        return std::nullopt;
    } catch (const sqlite::Error& error) {
        // Only damage leads on to a fresh file. For other errors the file may be sound, so it
        // stays in place.
        if (!error.damaged()) throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), error.what()));
    }
    // The connection must be closed before its files are renamed.
    state_->database.reset();
    const fs::path kept = set_aside(file);
    state_->load(file);
    return kept;
}

void Store::close() {
    // A fresh State drops the values, the lock and the changes not yet committed.
    state_ = std::make_unique<State>();
}

bool Store::has(std::string_view key) const {
    return state_->values.contains(key);
}

int Store::get_int(std::string_view key, int fallback) const {
    const int* value = state_->find<int>(key);
    return value ? *value : fallback;
}

float Store::get_float(std::string_view key, float fallback) const {
    const float* value = state_->find<float>(key);
    return value ? *value : fallback;
}

std::string Store::get_text(std::string_view key, std::string_view fallback) const {
    const std::string* value = state_->find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::set_int(std::string_view key, int value) {
    state_->set<int>(key, value);
}

void Store::set_float(std::string_view key, float value) {
    state_->set<float>(key, value);
}

void Store::set_text(std::string_view key, std::string_view value) {
    state_->set<std::string>(key, value);
}

void Store::erase(std::string_view key) {
    if (state_->values.erase(std::string(key))) state_->changed.emplace(key);
}

void Store::delete_all() {
    // The keys must be noted before the map is cleared, or the commit would not know which rows to
    // delete.
    for (const auto& [key, value] : state_->values) state_->changed.insert(key);
    state_->values.clear();
}

void Store::commit() {
    if (state_->changed.empty()) return;
    try {
        // Without an open database nothing is written, and the values live in memory alone.
        if (state_->database) state_->write_changes();
    } catch (const sqlite::Error& error) {
        throw StoreError(fault_of(error), error.what());
    }
    // Reached only when nothing was thrown. After a failure the keys stay noted, and the next
    // commit tries them again.
    state_->changed.clear();
}

Store& store() {
    static Store instance;
    return instance;
}
