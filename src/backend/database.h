// The backend's file and its tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/store/sqlite.h"

namespace backend {

std::filesystem::path database_file(const std::filesystem::path& folder);
// Creates the folder, the file and the tables that are missing.
sqlite::Database open_database(const std::filesystem::path& folder);
// A connection that can only read, for batches that write nothing; the file must be open already.
sqlite::Database open_reader(const std::filesystem::path& folder);

// Players know an account by "P" and its row number.
std::string player_id(std::int64_t account);
std::optional<std::int64_t> account_number(std::string_view player_id);

Instant system_time();
// Times are stored as seconds since 1970 and written out in universal time.
std::int64_t stored_time(Instant time);
std::string universal_text(std::int64_t stored);

}  // namespace backend
