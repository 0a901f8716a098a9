#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/enums.h"

// The members' names as they are spelled in the source, for enumerations that run from 0 to NumOf.
// Tables, scenes, sounds and skins are found by these names, so that no second list can fall out of step.

namespace enum_names_detail {

// GCC and Clang both end this function's signature with "...Type::Member]".
template <auto Member>
constexpr auto spelling() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.rfind("::") + 2;
    return signature.substr(start, signature.size() - start - 1);
}

template <Enum E>
inline constexpr auto names = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array{spelling<static_cast<E>(I)>()...};
}
(std::make_integer_sequence<int, count_of<E> + 1>());

}  // namespace enum_names_detail

// Throws for a value that is no member.
template <Enum E>
constexpr std::string_view name_of(E member) {
    return enum_names_detail::names<E>.at(index_of(member));
}

template <Enum E>
constexpr std::optional<E> member_named(std::string_view name) {
    for (const E member : members_of<E>()) {
        if (name_of(member) == name) return member;
    }
    return std::nullopt;
}
