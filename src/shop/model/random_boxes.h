#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "shop/model/payout.h"

// The prices and points of the random-box shop. What comes out of a box is the business of the bags.
namespace random_boxes {

inline constexpr std::int64_t m_SpecialRandomBoxPointMax = 1000;  // the price of a special box
inline constexpr std::int64_t p_GetSpacialBoxPointRate = 6;       // for every item that a box creates

enum class Contents { HeroItem, Symbol, NumOf };

struct Product {
    Contents contents;
    int draws;
    std::int64_t diamonds;
    const char* title;

    // Tickets whenever there are enough of them, diamonds otherwise.
    Payout price() const;
    bool paid_with_tickets() const;
    bool affordable() const;
    void pay() const;
};

inline constexpr std::array<Product, 4> kProducts = {{
    {Contents::HeroItem, 1, 200, "영웅장비 (1회)"},
    {Contents::HeroItem, 10, 1800, "영웅장비 (10회)"},
    {Contents::Symbol, 1, 200, "용병장비 (1회)"},
    {Contents::Symbol, 10, 1800, "용병장비 (10회)"},
}};

// Points for what was created. A draw that found its bag full earns a symbol ticket instead.
void settle(int created, int missing);

// None for a roll that lands on a row beyond the two known ones.
std::optional<Contents> roll_special_contents(const Table& special_random_box);

}  // namespace random_boxes
