/*
 * Chooses the canvas scale match from the shape of the screen, once at the start.
 */
#include "frame/canvas_fit.h"

#include "engine/core/text.h"
#include "engine/host/device.h"
#include "engine/ui/canvas.h"

float CanvasManager::match_for(int width, int height) {
    // Width an exact multiple of height, as on a square screen, would make the next line divide by
    // zero.
    if (width % height == 0) return 0.1f;
    // 1280 by 1024 leaves 256 and a quotient of 5, so 0.5; 1920 by 1080 leaves 840 and a quotient
    // of 2, so 0.1.
    const int quotient = width / (width % height);
    return quotient == 5 ? 0.5f : quotient < 13 ? 0.1f : 0.3f;
}

void CanvasManager::ActiveResoultion() {
    object().get<Canvas>().match = match_for(to_int(device().screen_size.x), to_int(device().screen_size.y));
}
