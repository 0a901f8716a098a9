#include "online/client/credentials.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "backend/secrets.h"
#include "engine/core/text.h"

Credentials::Credentials(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream lines(file_);
    for (std::string* value : {&device_id, &device_key, &session, &player_id}) std::getline(lines, *value);
    if (device_id.empty()) device_id = backend::new_token();
    if (device_key.empty()) device_key = backend::new_token();
}

std::filesystem::path Credentials::file_for(const std::filesystem::path& folder, std::string_view server) {
    return folder / (server.empty() ? "credentials" : "credentials-" + backend::token_hash(server).substr(0, 16));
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
