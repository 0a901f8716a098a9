#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enums.h"
#include "frame/model/nrbf.h"

// Bags, collection flags and rune counts are stored as Base64 texts of MS-NRBF streams. A list may hold bools, ints,
// enumerations, records and further lists. An enumeration or a record says what it is called in the stream, and a
// record lists its fields in their stored order:
//
//     template <>
//     inline constexpr std::string_view kStoredName<Blade> = "Blade";
//
//     struct Blade { ...
//         static void stored_fields(auto visit) { visit("m_Level", &Blade::m_Level); ... }
//     };
template <class T>
inline constexpr std::string_view kStoredName = {};

namespace stored_list_detail {

template <class T>
inline constexpr bool is_list = false;
template <class T>
inline constexpr bool is_list<std::vector<T>> = true;

template <class T>
const nrbf::Type& type_of() {
    using Kind = nrbf::Type::Kind;
    static const nrbf::Type type = []() -> nrbf::Type {
        if constexpr (std::is_same_v<T, bool>) {
            return {Kind::Bool, "Boolean"};
        } else if constexpr (std::is_same_v<T, int>) {
            return {Kind::Int32, "Int32"};
        } else if constexpr (is_list<T>) {
            const nrbf::Type& element = type_of<typename T::value_type>();
            return {Kind::List, "ListOf" + element.name, {}, &element};
        } else {
            static_assert(!kStoredName<T>.empty(), "give the type a kStoredName");
            nrbf::Type named{Enum<T> ? Kind::Enum : Kind::Record, std::string(kStoredName<T>)};
            if constexpr (!Enum<T>) {
                T::stored_fields([&]<class Field>(const char* name, Field T::*) {
                    named.members.push_back({name, &type_of<Field>()});
                });
            }
            return named;
        }
    }();
    return type;
}

template <class T>
nrbf::Value to_value(const T& source) {
    nrbf::Value value;
    if constexpr (is_list<T>) {
        for (const auto& element : source) value.parts.push_back(to_value<typename T::value_type>(element));
    } else if constexpr (std::is_class_v<T>) {
        T::stored_fields([&](const char*, auto field) { value.parts.push_back(to_value(source.*field)); });
    } else {
        value.number = static_cast<std::int32_t>(source);
    }
    return value;
}

template <class T>
T from_value(const nrbf::Value& value) {
    if constexpr (is_list<T>) {
        T list;
        for (const nrbf::Value& part : value.parts) list.push_back(from_value<typename T::value_type>(part));
        return list;
    } else if constexpr (std::is_class_v<T>) {
        T record;
        auto part = value.parts.begin();
        T::stored_fields(
            [&]<class Field>(const char*, Field T::*field) { record.*field = from_value<Field>(*part++); });
        return record;
    } else {
        if constexpr (Enum<T>) {
            if (value.number < 0 || value.number > count_of<T>) throw nrbf::FormatError("no such member");
        }
        return static_cast<T>(value.number);
    }
}

std::string to_base64(std::string_view bytes);
std::string from_base64(std::string_view text);
std::string get_text(std::string_view key);
void set_text(std::string_view key, std::string_view text);
void keep_unreadable(std::string_view key, std::string_view text);
std::string take_device_copy(std::string_view key);
void keep_device_copy(std::string_view key, std::string_view refused, std::string_view kept);

}  // namespace stored_list_detail

template <class T>
std::string encode_stored_list(const std::vector<T>& list) {
    using namespace stored_list_detail;
    return to_base64(nrbf::write(type_of<std::vector<T>>(), to_value(list)));
}

// None unless the text is a whole list of T. Enumerations come back within 0 to NumOf, both included.
template <class T>
std::optional<std::vector<T>> decode_stored_list(std::string_view text) {
    using namespace stored_list_detail;
    try {
        return from_value<std::vector<T>>(nrbf::read(type_of<std::vector<T>>(), from_base64(text)));
    } catch (const nrbf::FormatError&) {
        return std::nullopt;
    }
}

template <class T>
void save_stored_list(std::string_view key, const std::vector<T>& list) {
    stored_list_detail::set_text(key, encode_stored_list(list));
}

// Where a text that could not be loaded is kept, since the next save will write over the list's own key.
std::string unreadable_copy_key(std::string_view key);
// Called with the list's key whenever a copy is kept and the list starts anew, so that the player can be told.
void on_unreadable_list(std::function<void(std::string_view key)> handler);
// Where the list that this device held waits, while a copy from the cloud stands in its place until it is loaded.
std::string device_copy_key(std::string_view key);

// None when there is no list to go on with: the key is missing or empty, or its text does not decode, or `is_sound`
// rejects the list. In the last two cases a copy of the text is kept; but when this device's own list waits beside
// it and is sound, that one comes back, and nothing is lost.
template <class T>
std::optional<std::vector<T>> load_stored_list(std::string_view key, auto is_sound) {
    using namespace stored_list_detail;
    const auto read = [&](std::string_view text) -> std::optional<std::vector<T>> {
        if (auto list = decode_stored_list<T>(text); list && is_sound(*list)) return list;
        return std::nullopt;
    };
    const std::string device_text = take_device_copy(key);
    const std::string text = get_text(key);
    if (text.empty()) return std::nullopt;
    if (auto list = read(text)) return list;
    if (auto list = read(device_text)) {
        keep_device_copy(key, text, device_text);
        return list;
    }
    keep_unreadable(key, text);
    return std::nullopt;
}

template <class T>
std::optional<std::vector<T>> load_stored_list(std::string_view key) {
    return load_stored_list<T>(key, [](const std::vector<T>&) { return true; });
}
