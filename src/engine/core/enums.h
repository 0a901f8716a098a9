#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

template <class E>
concept Enum = std::is_enum_v<E>;

// A member's number, for indexing the lists that are kept in an enumeration's order.
template <Enum E>
constexpr int index_of(E member) {
    return static_cast<int>(member);
}

template <Enum E>
inline constexpr int count_of = index_of(E::NumOf);

// Members 0 to Count - 1, for range-for.
template <Enum E, int Count = count_of<E>>
constexpr std::array<E, Count> members_of() {
    std::array<E, Count> members{};
    for (int i = 0; i < Count; ++i) members[i] = static_cast<E>(i);
    return members;
}
