#pragma once

#include "engine/ui/graphics.h"

// A popup that takes one stat apart into the figures that make it up.
struct Breakdown {
    struct Line {
        Ref<Text> caption, value;
    };

    Ref<Object> popup;
    Ref<Text> note;
    std::vector<Line> lines;

    void draw(const std::vector<std::pair<std::string, std::string>>& figures) const {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            lines.at(i).caption->set_text(figures[i].first);
            lines.at(i).value->set_text(figures[i].second);
        }
    }
};
