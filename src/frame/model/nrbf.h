#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The part of the published MS-NRBF object-stream format that stored lists need: booleans, 32-bit integers,
// enumerations, records and lists of any of these.
namespace nrbf {

// The shape of a value. A stream is written from a shape and is only ever read against one.
struct Type {
    enum class Kind { Bool, Int32, Enum, Record, List };
    struct Member {
        std::string name;
        const Type* type;
    };

    Kind kind;
    std::string name;
    std::vector<Member> members = {};  // of a record
    const Type* element = nullptr;     // of a list
};

// A number, or the members of a record, or the elements of a list.
struct Value {
    std::int32_t number = 0;
    std::vector<Value> parts = {};
};

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `type` is a list or a record.
std::string write(const Type& type, const Value& value);

// Throws FormatError unless `bytes` is a whole stream of that shape, in any of the layouts that the format allows
// another writer: members in any order, with or without their types, enumerations as plain numbers, null lists
// (read as empty) and arrays longer than their lists. Safe on hostile input: memory and depth are bounded by what the
// stream really holds, never by the counts that it announces.
Value read(const Type& type, std::string_view bytes);

}  // namespace nrbf
