/*
 * Chooses between row and column for the tools every frame.
 */
#include "frame/hud_tools.h"

#include "engine/host/device.h"

void HudTools::OnFrame() {
    Layout& layout = Widget::of(object())->layout;
    const Vec2 screen = device().screen_size;
    if (screen.x <= kWidestRow * screen.y) {
        // Restoring the whole saved layout undoes the three fields set below.
        layout = row_;
        return;
    }
    layout.flow = Flow::Column;
    layout.align = Align::End;
    layout.justify = Align::Start;
}
