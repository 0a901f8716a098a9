#pragma once

#include "engine/gfx/sprite.h"
#include "units/model/roads.h"

class Scr_Entity;

// One cell of a formation, in the editor or in a preview.
class Scr_Grid : public Component {
public:
    Cell m_GridInfo;
    Ref<Scr_Entity> m_CharObject;  // the mercenary that stands here
    Ref<Scr_Entity> m_TrapObject;  // the road trap or terrain piece that covers it

    Ref<Drawable> m_GridActive;
    Ref<Object> m_GridFalse;
    std::array<Ref<Object>, kGridRows> m_RoadMarkers;  // by road; each points left until it is turned

    // Lights it under a piece that could be dropped here.
    void ActiveGrid(bool lit) {
        m_GridActive->color.a = lit ? 1 : 0;
        m_GridFalse->set_shown(!lit);
    }

    // Shows that road's marker, pointing on to the next cell, if the road runs through this one.
    void show_road(int index, const Road& road) {
        const auto here = std::ranges::find(road, m_GridInfo);
        Object& marker = *m_RoadMarkers.at(index);
        marker.set_shown(here != road.end());
        const bool goes_on = here != road.end() && here + 1 != road.end();
        marker.rotation = goes_on ? -90.0f * static_cast<float>(here[1].row - here->row) : 0;
    }
};
