#include "engine/core/signal.h"

#include "engine/core/errors.h"

void Signal::emit() const {
    // A copy, since a handler may clear or add handlers.
    for (const auto& handler : std::vector(handlers_)) guarded(handler);
}
