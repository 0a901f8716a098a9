/*
 * Refits the view each late frame, lowering the camera where a wide screen would put the bottom
 * row under the bar.
 */
#include "stage/battle_camera.h"

#include "engine/host/device.h"
#include "engine/ui/canvas.h"
#include "kit/theme.h"

void Scr_Camera::OnLateFrame() {
    constexpr float kBelowBottomRow = 0.915f;  // from its centre to the bar
    const Vec2 screen = device().screen_size;
    // Half the view's height: 9.6 * 9 / 16 = 5.4 on a 16:9 screen.
    camera_->size = kVisibleWidth / 2 * screen.y / screen.x;
    const float bar = 2 * camera_->size * theme::kMenuBarHeight / Canvas::kDesignSize.y;
    object().position = {kCentre.x, std::min(kCentre.y, camera_->size - bar - kBelowBottomRow), 0};
}
