#pragma once

#include "frame/asset_bar.h"
#include "frame/model/scene_name.h"
#include "kit/screen.h"

// A bar of gold, diamonds, iron and the slot of the screen's choice, added to a row. `width` is one counter's.
UI_Assets& build_asset_bar(const kit::Builder& row, float width = 164);

// Wires the close button of a screen that was opened over the main scene: it saves and unloads.
void close_by_unloading(const kit::Screen& screen, Scene_Name own_name);
