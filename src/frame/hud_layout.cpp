/*
 * Sets the tools in a row or a column by the screen's shape, and fades the guide under open
 * notices.
 */
#include "frame/hud_layout.h"

#include <algorithm>

#include "engine/host/device.h"

void HudTools::OnFrame() {
    Layout& layout = Widget::of(object())->layout;
    const Vec2 screen = device().screen_size;
    // At a height of 1080 the row holds up to a width of 2214.
    if (screen.x <= kWidestRow * screen.y) {
        layout = row_;
        return;
    }
    layout.flow = Flow::Column;
    layout.align = Align::End;
    layout.justify = Align::Start;
}

void GuideGivesWay::OnFrame() {
    const auto& shown = notices_->children();
    const bool covered = std::any_of(shown.begin(), shown.end(), [](const auto& notice) { return notice->is_shown(); });
    // Only the alpha changes, so the object still counts as shown.
    Widget::of(object())->alpha = covered ? 0 : 1;
}
