#include "online/client/credentials.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "backend/secrets.h"
#include "engine/core/text.h"
#include "engine/net/http_client.h"

Credentials::Credentials(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream lines(file_);
    for (std::string* value : {&device_id, &device_key, &session, &player_id}) std::getline(lines, *value);
    if (device_id.empty()) device_id = backend::new_token();
    if (device_key.empty()) device_key = backend::new_token();
}

// Filed by the plainest spelling of the server's address, and found by any other, so that the same server named
// another way keeps the account; a file made under another spelling before is found too.
std::filesystem::path Credentials::file_for(const std::filesystem::path& folder, std::string_view server) {
    if (server.empty()) return folder / "credentials";
    const auto named = [&](std::string_view name) {
        return folder / ("credentials-" + backend::token_hash(name).substr(0, 16));
    };
    if (std::filesystem::exists(named(server))) return named(server);
    const std::vector<std::string> spellings = same_server_spellings(server);
    for (const std::string& spelling : spellings) {
        if (std::filesystem::exists(named(spelling))) return named(spelling);
    }
    return named(spellings.empty() ? server : spellings.front());
}

bool Credentials::save() const {
    if (file_.empty()) return true;
    const std::string text = join({device_id, device_key, session, player_id, ""}, "\n");
    const std::string draft = file_.string() + ".new";
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool written = write(file, text.data(), text.size()) == std::ssize(text) && fsync(file) == 0;
    return close(file) == 0 && written && rename(draft.c_str(), file_.c_str()) == 0;
}
