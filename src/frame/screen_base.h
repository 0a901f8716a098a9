#pragma once

#include "engine/core/object.h"

// The base of the stage controller, the formation editor and the hero's display.
class Scr_UI : public Component {
public:
    virtual void UI_Update() {}
    virtual void Open() {}
    virtual void Close() {}
};
