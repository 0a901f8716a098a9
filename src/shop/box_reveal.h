#pragma once

#include <optional>

#include "shop/prize_view.h"

// What came out of a box.
struct BoxResult {
    PrizeLook look;
    Picture disguise;  // what a rare result shows until it is revealed
};
// In the order of drawing. An entry is missing where the bag had no room.
using BoxResults = std::vector<std::optional<BoxResult>>;

// A popup of the box shop that reveals a draw. Common results pop up at once; rare ones are darkened and shaken first.
// It is on an object of its own, so that a reveal runs to its end even if the popup is closed.
class BoxReveal : public Component {
public:
    struct Cell {
        Ref<kit::ItemSlot> slot;
        Ref<Object> highlight;
    };

    Ref<Object> m_PopUp;
    std::vector<Cell> m_CellList;
    Ref<Text> m_ItemNameText;  // only the popup for a single result has one

    void Open(const BoxResults& results);
    void Close() { m_PopUp->hide(); }

private:
    Sequence Reveal(Cell cell, BoxResult result);
};
