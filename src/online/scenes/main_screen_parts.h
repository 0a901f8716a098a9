// What the online services add to the main screen.
#pragma once

#include "kit/ui.h"

struct MainHud;

// The mail box, which `button` opens. A guest's button is hidden.
void build_mail_box(const MainHud& hud, const kit::View<Button>& button);

// The chat: one line above the left end of the bottom bar, which a tap opens into a window.
void build_chat(const MainHud& hud);
