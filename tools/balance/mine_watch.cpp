/*
 * Works by comparing the save model with what the previous look stored, so an entry, a win or a
 * return to a chapter shows as a change between calls.
 */
#include "balance/mine_watch.h"

#include <fmt/format.h>
#include <array>

#include "frame/model/save_data.h"
#include "stage/model/stage_type.h"

std::optional<std::string> MineWatch::look(double hours) {
    using M = SaveModel;
    std::optional<std::string> told;
    // The first look has -1 stored and only sets the baseline.
    if (ticket_kills_ >= 0 && M::s_MaterialReadyCount < ticket_kills_ && M::us_WhatStageType == STAGE_TYPE::MATERIAL) {
        ++entered_;
        inside_ = true;
        won_before_ = won_;
        entered_at_ = hours;
    }
    // Counted before the chapter check, so a win first seen together with the return still reads
    // "won".
    if (next_mine_ >= 0 && M::s_MaterialDungeonNum != next_mine_) ++won_;
    if (inside_ && is_chapter(M::us_WhatStageType)) {
        inside_ = false;
        static constexpr std::array kDifficulties = {"easy", "normal", "hard"};
        // Counts from the constructor's value: a watch built with 1 entered reaches 2 here and
        // tells nothing.
        if (entered_ == 1) {
            told = fmt::format("the first mine ({}), entered after {:.2f} hours: {}",
                               kDifficulties.at(index_of(M::m_Material_Difficulty)), entered_at_,
                               won_ > won_before_ ? "won" : "lost");
        }
    }
    ticket_kills_ = M::s_MaterialReadyCount;
    next_mine_ = M::s_MaterialDungeonNum;
    return told;
}
