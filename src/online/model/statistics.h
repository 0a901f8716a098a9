// What the game reports about how it is played, read from the save model at every level-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct StatisticEvent {
    struct Attribute {
        std::string_view name;
        std::variant<std::int64_t, std::string> value;
    };

    std::string_view name;
    std::vector<Attribute> attributes;
};

std::vector<StatisticEvent> usage_events();

// What the usage history gains at the hero's level: a line at every fifth, and otherwise nothing.
std::string usage_history_line();
