#pragma once

#include "kit/ui.h"

class Scr_ServerManager;

// Everything that opens over the title, back to front.
void build_title_popups(const kit::Builder& canvas, Scr_ServerManager& server);
