#pragma once

#include <cstdint>

// What its worn symbol adds to one mercenary.
struct CharEquipItemAddStatClass {
    std::int64_t m_AtkUp = 0;
    std::int64_t m_AddGold = 0;  // counts while the mercenary stands on the field
    float m_AtsUp = 0;           // seconds off the attack interval
    float m_RanUp = 0;
    int m_CriRateUp = 0;
    std::int64_t m_CriDamgUp = 0;

    bool operator==(const CharEquipItemAddStatClass&) const = default;
};
