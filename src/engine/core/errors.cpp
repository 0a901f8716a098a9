#include "engine/core/errors.h"

#include <fmt/format.h>

namespace {
int count = 0;
std::string last;
}  // namespace

void report_handler_error(std::string_view what) {
    ++count;
    if (what == last) return;  // a broken frame call would otherwise fill the log sixty times a second
    last = what;
    fmt::print(stderr, "handler error: {}\n", what);
}

int handler_error_count() {
    return count;
}

const std::string& last_handler_error() {
    return last;
}
