#pragma once

#include "engine/core/object.h"
#include "engine/ui/widget.h"

// The main screen's tools (speed, stage facts, booster, VIP, options) stand in a row under the asset bar. On a
// screen wider than 2:1 the battle's top row rises under that row, so there they stand in a column down the right.
class HudTools : public Component {
public:
    static constexpr float kWidestRow = 2.05f;  // the widest shape of screen, width over height, that keeps the row

protected:
    void OnStart() override { row_ = Widget::of(object())->layout; }
    void OnFrame() override;

private:
    Layout row_;
};

// Fades the tutorial's guides out while a notice (a level, a cleared stage) lies over them, so that the two bubbles
// are never read through each other; the guide comes back as the notice closes.
class GuideGivesWay : public Component {
public:
    explicit GuideGivesWay(Object& notices) : notices_(notices) {}

protected:
    void OnFrame() override;

private:
    Ref<Object> notices_;
};
