#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Why the disk refused a commit, so that the player can be told what would mend it.
enum class StoreFault { NoRoom, NotAllowed, Other };

struct StoreError : std::runtime_error {
    StoreError(StoreFault fault, const std::string& message) : std::runtime_error(message), fault(fault) {}
    StoreFault fault;
};

// Another program, most likely another copy of the game, has the folder.
struct FolderInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ints, floats and texts by key. Reads and writes go to memory; `commit`, which the engine calls at the end of
// every frame, makes all that changed lasting in one transaction. Until it is opened, nothing lasts.
class Store {
public:
    Store();
    ~Store();

    // Throws if another program has the folder. A damaged file is set aside, and its new path returned.
    std::optional<std::filesystem::path> open(const std::filesystem::path& folder);
    // Lets go of the file and forgets every value, without committing.
    void close();

    // A key that is absent, or holds another type, gives the fallback.
    bool has(std::string_view key) const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0) const;
    std::string get_text(std::string_view key, std::string_view fallback = {}) const;

    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_text(std::string_view key, std::string_view value);
    void erase(std::string_view key);
    void delete_all();

    // Throws a StoreError if the disk refuses; the changes are then kept for the next call.
    void commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

Store& store();
