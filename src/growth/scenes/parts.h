#pragma once

#include "growth/breakdown.h"
#include "growth/growth_screen.h"
#include "growth/skill_detail.h"
#include "growth/skin_shelf.h"
#include "kit/screen.h"

// Pieces of layout that several of the growth screens share.

// A popup that only tells: its close button and a tap beside it both close it.
kit::Popup build_info_popup(GrowthScreen& screen, const kit::Builder& root, std::string name, std::string_view title,
                            float width);
Breakdown build_breakdown(GrowthScreen& screen, const kit::Builder& root, int line_count);

// A model in a pool of light. It grows.
kit::View<kit::Figure> build_podium(const kit::Builder& parent);

// Icon, name, level and description, in a column. The caller adds the rate and the cooldown.
SkillDetail build_skill_detail(const kit::Builder& column);

// A tappable figure with its caption, whose tap should open a breakdown. Its `label` is the figure.
kit::View<Button> build_stat_tile(const kit::Builder& parent, std::string name, std::string_view caption, Picture icon);

struct SkinShelfActions {
    std::function<void(int skin)> choose;
    std::function<void()> buy, cancel;
};
SkinShelf build_skin_shelf(const kit::Builder& parent, const kit::Builder& root, const SkinShelfActions& actions);
