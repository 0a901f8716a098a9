/*
 * Searches from the front; the returned view points into `fields`, which must outlive it.
 */
#include "backend/protocol.h"

namespace backend {

std::string_view field(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return {};
}

}  // namespace backend
