#pragma once

struct MainHud;

// The VIP component with its popup, and its button among the main screen's tools.
void build_vip_medals(const MainHud& hud);
