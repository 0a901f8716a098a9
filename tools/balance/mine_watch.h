#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Counts the mines that a run enters and wins, from what the save model shows: a ticket that goes is a mine
// entered, and the next of the three mines coming up is a mine won.
class MineWatch {
public:
    MineWatch(int entered, int won) : entered_(entered), won_(won) {}

    // Once a second. The outcome of the run's first mine, once it is known, as a line for the log.
    std::optional<std::string> look(double hours);

    int entered() const { return entered_; }
    int won() const { return won_; }

private:
    int entered_, won_;
    std::int64_t ticket_kills_ = -1;
    int next_mine_ = -1;
    bool inside_ = false;
    int won_before_ = 0;
    double entered_at_ = 0;
};
