#pragma once

#include "engine/ui/canvas.h"

// The topmost widget that swallows a press at this point of the window, if any.
Widget* widget_at(const std::vector<PlacedWidget>& placed, Vec2 screen_point);

// Hands this frame's press, drag, release or wheel to the widgets.
void dispatch_pointer();
