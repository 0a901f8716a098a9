#include "engine/core/errors.h"

#include <fmt/format.h>

#include <cstdio>

namespace {
int count = 0;
std::string last;
}  // namespace

void log_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void report_handler_error(std::string_view what) {
    ++count;
    if (what == last) return;  // a broken frame call would otherwise fill the log sixty times a second
    last = what;
    log_line(fmt::format("handler error: {}", what));
}

int handler_error_count() {
    return count;
}

const std::string& last_handler_error() {
    return last;
}
