#include "backend/throttle.h"

namespace backend {

bool Throttle::blocked(const std::string& key, Instant now) const {
    const auto found = windows_.find(key);
    return found != windows_.end() && now < found->second.ends && found->second.failures >= attempts_;
}

void Throttle::charge(const std::string& key, Instant now) {
    if (now >= next_sweep_) {
        std::erase_if(windows_, [now](const auto& entry) { return now >= entry.second.ends; });
        next_sweep_ = now + kWindow;
    }
    Window& window = windows_[key];
    if (now >= window.ends) window = {now + kWindow, 0};
    ++window.failures;
}

void Throttle::refund(const std::string& key) {
    const auto found = windows_.find(key);
    if (found != windows_.end() && --found->second.failures <= 0) windows_.erase(found);
}

}  // namespace backend
