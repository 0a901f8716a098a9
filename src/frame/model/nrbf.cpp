#include "frame/model/nrbf.h"

#include <deque>
#include <map>
#include <optional>

namespace nrbf {
namespace {

using Kind = Type::Kind;

enum class RecordTag : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
};
enum class BinaryType : std::uint8_t { Primitive = 0, SystemClass = 3, Class = 4, PrimitiveArray = 7 };
enum class Primitive : std::uint8_t { Boolean = 1, Int32 = 8 };
enum class ArrayForm : std::uint8_t { Single = 0, Jagged = 1 };

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kLibraryName = "FourRoads";
const std::vector<std::string> kEnumMembers = {"value__"};
const std::vector<std::string> kListMembers = {"_items", "_size", "_version"};

std::optional<Primitive> primitive_of(const Type& type) {
    if (type.kind == Kind::Bool) return Primitive::Boolean;
    if (type.kind == Kind::Int32) return Primitive::Int32;
    return std::nullopt;
}

std::vector<std::string> member_names(const Type& type) {
    if (type.kind == Kind::Enum) return kEnumMembers;
    if (type.kind == Kind::List) return kListMembers;
    std::vector<std::string> names;
    for (const Type::Member& member : type.members) names.push_back(member.name);
    return names;
}

// Numbers and enumerations are written in place; records, lists and arrays are referred to and follow later.
class Writer {
public:
    std::string write(const Type& type, const Value& value) {
        put_byte(RecordTag::Header);
        for (const std::int32_t field : {kRootId, -1, 1, 0}) put_int(field);  // root, no headers, version 1.0
        put_byte(RecordTag::BinaryLibrary);
        put_int(kLibraryId);
        put_text(kLibraryName);

        pending_.push_back({kRootId, &type, &value, false});
        for (; !pending_.empty(); pending_.pop_front()) {
            const Pending& next = pending_.front();
            if (next.is_array) {
                put_array(next.id, *next.type->element, next.value->parts);
            } else {
                put_object(next.id, *next.type, *next.value);
            }
        }
        put_byte(RecordTag::MessageEnd);
        return std::move(out_);
    }

private:
    struct Pending {
        std::int32_t id;
        const Type* type;
        const Value* value;
        bool is_array;  // the array behind a list, not the list itself
    };

    // What a class record says about one of its members.
    struct Declaration {
        BinaryType binary_type;
        Primitive primitive = {};
        std::string class_name = {};
    };

    static Declaration declare(const Type& type) {
        if (const auto primitive = primitive_of(type)) return {BinaryType::Primitive, *primitive};
        return {BinaryType::Class, {}, type.name};
    }

    static std::vector<Declaration> declare_members(const Type& type) {
        const Declaration integer{BinaryType::Primitive, Primitive::Int32};
        if (type.kind == Kind::Enum) return {integer};
        if (type.kind == Kind::List) {
            const auto primitive = primitive_of(*type.element);
            const Declaration items = primitive ? Declaration{BinaryType::PrimitiveArray, *primitive}
                                                : Declaration{BinaryType::Class, {}, type.element->name + "[]"};
            return {items, integer, integer};
        }
        std::vector<Declaration> declarations;
        for (const Type::Member& member : type.members) declarations.push_back(declare(*member.type));
        return declarations;
    }

    void put_byte(auto byte) { out_.push_back(static_cast<char>(byte)); }

    void put_int(std::int32_t number) {
        for (int shift = 0; shift < 32; shift += 8) put_byte(static_cast<std::uint32_t>(number) >> shift);
    }

    void put_count(std::size_t count) { put_int(static_cast<std::int32_t>(count)); }

    void put_text(std::string_view text) {
        std::size_t length = text.size();
        for (; length >= 0x80; length >>= 7) put_byte(length | 0x80);
        put_byte(length);
        out_ += text;
    }

    void put_details(const Declaration& declaration) {
        if (declaration.binary_type != BinaryType::Class) return put_byte(declaration.primitive);
        put_text(declaration.class_name);
        put_int(kLibraryId);
    }

    void put_reference(const Type& type, const Value& value, bool is_array) {
        put_byte(RecordTag::MemberReference);
        put_int(next_id_);
        pending_.push_back({next_id_++, &type, &value, is_array});
    }

    void put_value(const Type& type, const Value& value) {
        switch (type.kind) {
            case Kind::Bool: return put_byte(value.number != 0);
            case Kind::Int32: return put_int(value.number);
            case Kind::Enum: return put_object(next_id_++, type, value);
            case Kind::Record:
            case Kind::List: return put_reference(type, value, false);
        }
    }

    // The first object of a class describes it; the others name that object.
    void put_class(std::int32_t id, const Type& type) {
        const auto [first, is_first] = first_of_class_.try_emplace(&type, id);
        put_byte(is_first ? RecordTag::ClassWithMembersAndTypes : RecordTag::ClassWithId);
        put_int(id);
        if (!is_first) return put_int(first->second);

        const std::vector<Declaration> declarations = declare_members(type);
        put_text(type.name);
        put_count(declarations.size());
        for (const std::string& name : member_names(type)) put_text(name);
        for (const Declaration& declaration : declarations) put_byte(declaration.binary_type);
        for (const Declaration& declaration : declarations) put_details(declaration);
        put_int(kLibraryId);
    }

    void put_object(std::int32_t id, const Type& type, const Value& value) {
        put_class(id, type);
        if (type.kind == Kind::Enum) {
            put_int(value.number);
        } else if (type.kind == Kind::List) {
            put_reference(type, value, true);
            put_count(value.parts.size());
            put_int(0);
        } else {
            for (std::size_t i = 0; i < type.members.size(); ++i) put_value(*type.members[i].type, value.parts.at(i));
        }
    }

    void put_array(std::int32_t id, const Type& element, const std::vector<Value>& values) {
        if (const auto primitive = primitive_of(element)) {
            put_byte(RecordTag::ArraySinglePrimitive);
            put_int(id);
            put_count(values.size());
            put_byte(*primitive);
        } else {
            put_byte(RecordTag::BinaryArray);
            put_int(id);
            put_byte(ArrayForm::Single);
            put_int(1);  // rank
            put_count(values.size());
            put_byte(BinaryType::Class);
            put_details(declare(element));
        }
        for (const Value& value : values) put_value(element, value);
    }

    std::string out_;
    std::deque<Pending> pending_;
    std::map<const Type*, std::int32_t> first_of_class_;
    std::int32_t next_id_ = kLibraryId + 1;
};

void require(bool condition, const char* complaint) {
    if (!condition) throw FormatError(complaint);
}

// Reads every record into a graph of objects first, so that references may point either way, and then walks the
// graph along the expected shape.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    Value read(const Type& type) {
        require(take_byte<RecordTag>() == RecordTag::Header, "no stream header");
        const std::int32_t root = take_int();
        take_int();  // header id
        require(take_int() == 1 && take_int() == 0, "unknown stream version");
        for (RecordTag tag = take_tag(); tag != RecordTag::MessageEnd; tag = take_tag()) take_object(tag, 0);
        require(in_.empty(), "bytes after the end of the stream");

        budget_ = kMaxCells;
        return bind(type, {Cell::Is::Object, root});
    }

private:
    // The fullest bag holds about 3,000 cells, nested three deep.
    static constexpr std::int32_t kMaxCells = 50'000;
    static constexpr int kMaxDepth = 16;

    struct Cell {
        enum class Is : std::uint8_t { Null, Bool, Int32, Object } is = Is::Null;
        std::int32_t number = 0;  // the value, or the object's id
    };
    struct Layout {
        std::vector<std::string> names;
        std::vector<std::optional<Primitive>> primitives;
    };
    struct Object {
        const Layout* layout = nullptr;  // none for an array
        std::vector<Cell> cells;
    };

    void spend(std::int32_t cells) {
        require(cells >= 0 && cells <= budget_, "too many values");
        budget_ -= cells;
    }

    std::string_view take(std::size_t count) {
        require(count <= in_.size(), "the stream is cut short");
        const std::string_view taken = in_.substr(0, count);
        in_.remove_prefix(count);
        return taken;
    }

    template <class Byte = std::uint8_t>
    Byte take_byte() {
        return static_cast<Byte>(static_cast<std::uint8_t>(take(1)[0]));
    }

    std::int32_t take_int() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t{take_byte()} << shift;
        return static_cast<std::int32_t>(bits);
    }

    std::size_t take_count() {
        const std::int32_t count = take_int();
        spend(count);
        return static_cast<std::size_t>(count);
    }

    std::string_view take_text() {
        std::size_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::size_t byte = take_byte();
            length |= (byte & 0x7f) << shift;
            if (byte < 0x80) return take(length);
        }
        throw FormatError("bad text length");
    }

    // A library record may stand before any other record. Its name is of no interest.
    RecordTag take_tag() {
        for (;;) {
            const auto tag = take_byte<RecordTag>();
            if (tag != RecordTag::BinaryLibrary) return tag;
            take_int();
            take_text();
        }
    }

    // Gives the primitive when values of this type are written bare, without a record around them.
    std::optional<Primitive> take_details(BinaryType binary_type) {
        switch (binary_type) {
            case BinaryType::Primitive: return take_byte<Primitive>();
            case BinaryType::PrimitiveArray: take_byte(); return std::nullopt;
            case BinaryType::SystemClass: take_text(); return std::nullopt;
            case BinaryType::Class:
                take_text();
                take_int();
                return std::nullopt;
        }
        throw FormatError("unexpected member type");
    }

    const Layout& take_layout(std::int32_t id, RecordTag tag) {
        if (tag == RecordTag::ClassWithId) {
            const auto found = layouts_.find(take_int());
            require(found != layouts_.end(), "object of an undescribed class");
            return found->second;
        }
        take_text();  // class name
        Layout layout;
        const std::size_t count = take_count();
        for (std::size_t i = 0; i < count; ++i) layout.names.emplace_back(take_text());
        for (const char binary_type : take(count)) {
            layout.primitives.push_back(take_details(static_cast<BinaryType>(binary_type)));
        }
        if (tag == RecordTag::ClassWithMembersAndTypes) take_int();  // library id
        return layouts_[id] = std::move(layout);
    }

    Cell take_primitive(Primitive primitive) {
        if (primitive == Primitive::Int32) return {Cell::Is::Int32, take_int()};
        require(primitive == Primitive::Boolean, "unexpected primitive");
        const std::uint8_t flag = take_byte();
        require(flag <= 1, "bad boolean");
        return {Cell::Is::Bool, flag};
    }

    Cell take_cell(RecordTag tag, int depth) {
        if (tag == RecordTag::ObjectNull) return {};
        return {Cell::Is::Object, tag == RecordTag::MemberReference ? take_int() : take_object(tag, depth + 1)};
    }

    std::vector<Cell> take_elements(std::size_t count, std::optional<Primitive> primitive, int depth) {
        std::vector<Cell> cells;
        while (cells.size() < count) {
            if (primitive) {
                cells.push_back(take_primitive(*primitive));
                continue;
            }
            const RecordTag tag = take_tag();
            if (tag == RecordTag::ObjectNullMultiple256 || tag == RecordTag::ObjectNullMultiple) {
                const auto nulls =
                    static_cast<std::size_t>(tag == RecordTag::ObjectNullMultiple ? take_int() : take_byte());
                require(nulls <= count - cells.size(), "more nulls than elements");
                cells.resize(cells.size() + nulls);
            } else {
                cells.push_back(take_cell(tag, depth));
            }
        }
        return cells;
    }

    std::int32_t take_object(RecordTag tag, int depth) {
        require(depth <= kMaxDepth, "objects nested too deeply");
        spend(1);
        const std::int32_t id = take_int();
        const auto [entry, is_new] = objects_.try_emplace(id);
        require(is_new, "two objects share an id");
        Object& object = entry->second;

        switch (tag) {
            case RecordTag::ClassWithId:
            case RecordTag::SystemClassWithMembersAndTypes:
            case RecordTag::ClassWithMembersAndTypes:
                object.layout = &take_layout(id, tag);
                for (const auto& primitive : object.layout->primitives) {
                    spend(1);
                    object.cells.push_back(primitive ? take_primitive(*primitive) : take_cell(take_tag(), depth));
                }
                return id;
            case RecordTag::ArraySinglePrimitive: {
                const std::size_t count = take_count();
                object.cells = take_elements(count, take_byte<Primitive>(), depth);
                return id;
            }
            case RecordTag::BinaryArray: {
                require(take_byte<ArrayForm>() <= ArrayForm::Jagged && take_int() == 1, "unexpected array form");
                const std::size_t count = take_count();
                object.cells = take_elements(count, take_details(take_byte<BinaryType>()), depth);
                return id;
            }
            default: throw FormatError("unexpected record");
        }
    }

    const Object& follow(Cell cell) const {
        const auto found = objects_.find(cell.number);
        require(cell.is == Cell::Is::Object && found != objects_.end(), "a reference leads nowhere");
        return found->second;
    }

    static std::int32_t number(Cell cell, Cell::Is expected) {
        require(cell.is == expected, "a value has the wrong type");
        return cell.number;
    }

    // The shape bounds the depth, so cycles end; the budget bounds what shared references can multiply into.
    Value bind(const Type& type, Cell cell) {
        spend(1);
        if (type.kind == Kind::Bool) return {number(cell, Cell::Is::Bool)};
        if (type.kind == Kind::Int32) return {number(cell, Cell::Is::Int32)};

        const Object& object = follow(cell);
        require(object.layout && object.layout->names == member_names(type), "an object has the wrong members");
        if (type.kind == Kind::Enum) return {number(object.cells[0], Cell::Is::Int32)};

        Value value;
        if (type.kind == Kind::List) {
            const Object& items = follow(object.cells[0]);
            const auto size = static_cast<std::size_t>(number(object.cells[1], Cell::Is::Int32));
            require(!items.layout && size <= items.cells.size(), "a list is longer than its array");
            for (std::size_t i = 0; i < size; ++i) value.parts.push_back(bind(*type.element, items.cells[i]));
        } else {
            for (std::size_t i = 0; i < type.members.size(); ++i) {
                value.parts.push_back(bind(*type.members[i].type, object.cells[i]));
            }
        }
        return value;
    }

    std::string_view in_;
    std::int32_t budget_ = kMaxCells;
    std::map<std::int32_t, Layout> layouts_;
    std::map<std::int32_t, Object> objects_;
};

}  // namespace

std::string write(const Type& type, const Value& value) {
    return Writer().write(type, value);
}

Value read(const Type& type, std::string_view bytes) {
    return Reader(bytes).read(type);
}

}  // namespace nrbf
