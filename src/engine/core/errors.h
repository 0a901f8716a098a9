#pragma once

#include <exception>
#include <string>
#include <string_view>

// A line on standard error. One that cannot be written, say to a log on a full disk, is dropped: telling of a fault
// must not be a fault of its own.
void log_line(std::string_view line);

// A fault in one handler must not end the game: it is logged and counted, and the frame goes on.
void report_handler_error(std::string_view what);
// For tests and tools, to which any such error is a failure.
int handler_error_count();
const std::string& last_handler_error();

template <class Handler>
void guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        report_handler_error(error.what());
    }
}
