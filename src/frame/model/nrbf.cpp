/*
 * Turns a tree of Value into an MS-NRBF byte stream and back, both steered by a Type. Writing goes
 * through a queue: a record, list or array met inside another object gets an id at once and is
 * written later. Reading has two phases: the records are first parsed into objects held by id,
 * then the graph is bound to the expected shape starting at the root. Both sides take member names
 * and declarations from the same two helpers, which keeps them in step. A Writer or Reader holds
 * the state of one stream and serves a single call.
 */
#include "frame/model/nrbf.h"

#include <deque>
#include <map>
#include <optional>
#include <set>

namespace nrbf {
namespace {

using Kind = Type::Kind;

// The Writer emits only some of these; the others are accepted from other writers. The underlying
// type is fixed, so a byte that matches no name can still be cast to this type and ends in the
// default case of take_object.
enum class RecordTag : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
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
// The Reader treats both forms alike, because an element that is itself an array is just another
// object cell.
enum class ArrayForm : std::uint8_t { Single = 0, Jagged = 1 };

// Ids come from one sequence: the root takes 1, the library 2, and the Writer hands out 3 and up.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kLibraryName = "FourRoads";
const std::vector<std::string> kEnumMembers = {"value__"};
// The order is a contract: put_object writes the array reference, the count and a zero in this
// order, and Reader::bind takes index 0 as the items and index 1 as the size. The third member
// must be present on reading, but its value is ignored.
const std::vector<std::string> kListMembers = {"_items", "_size", "_version"};

// Nothing means that values of this type need a record of their own. That includes enumerations,
// although they hold just a number.
std::optional<Primitive> primitive_of(const Type& type) {
    if (type.kind == Kind::Bool) return Primitive::Boolean;
    if (type.kind == Kind::Int32) return Primitive::Int32;
    return std::nullopt;
}

// Must give the same count and order as declare_members, because put_class and learn pair the two
// lists by index.
std::vector<std::string> member_names(const Type& type) {
    if (type.kind == Kind::Enum) return kEnumMembers;
    if (type.kind == Kind::List) return kListMembers;
    std::vector<std::string> names;
    for (const Type::Member& member : type.members) names.push_back(member.name);
    return names;
}

// What a class record of the game says about one of its members.
struct Declaration {
    BinaryType binary_type;
    Primitive primitive = {};
    std::string class_name = {};
};

Declaration declare(const Type& type) {
    if (const auto primitive = primitive_of(type)) return {BinaryType::Primitive, *primitive};
    return {BinaryType::Class, {}, type.name};
}

std::vector<Declaration> declare_members(const Type& type) {
    const Declaration integer{BinaryType::Primitive, Primitive::Int32};
    if (type.kind == Kind::Enum) return {integer};
    if (type.kind == Kind::List) {
        // The array type is named after its element: an element type named X gives a member of
        // class X[]. Lists of booleans or integers name no class and give the primitive instead.
        const auto primitive = primitive_of(*type.element);
        const Declaration items = primitive ? Declaration{BinaryType::PrimitiveArray, *primitive}
                                            : Declaration{BinaryType::Class, {}, type.element->name + "[]"};
        return {items, integer, integer};
    }
    std::vector<Declaration> declarations;
    for (const Type::Member& member : type.members) declarations.push_back(declare(*member.type));
    return declarations;
}

// Numbers and enumerations are written in place; records, lists and arrays are referred to and follow later.
class Writer {
public:
    // The queue holds pointers into the caller's type and value, so both must stay alive and
    // unchanged until this returns. The output is moved out at the end, which is why a Writer
    // serves once.
    std::string write(const Type& type, const Value& value) {
        put_byte(RecordTag::Header);
        for (const std::int32_t field : {kRootId, -1, 1, 0}) put_int(field);  // root, no headers, version 1.0
        put_byte(RecordTag::BinaryLibrary);
        put_int(kLibraryId);
        put_text(kLibraryName);

        // The root is queued by hand, since put_reference would also write a reference record, and
        // nothing refers to the root but the header.
        pending_.push_back({kRootId, &type, &value, false});
        // An entry is popped only after it has been written. Writing it may append more entries,
        // but push_back on a deque keeps references to existing elements valid, so `next` stays
        // usable.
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
    // A list passes through the queue twice under two ids: first as the list object, then as the
    // array behind it. Both entries carry the list's own type and value.
    struct Pending {
        std::int32_t id;
        const Type* type;
        const Value* value;
        bool is_array;  // the array behind a list, not the list itself
    };

    // Keeps the low 8 bits of whatever it is given; put_int and put_text rely on that instead of
    // masking.
    void put_byte(auto byte) { out_.push_back(static_cast<char>(byte)); }

    // Little-endian, so 258 becomes the bytes 2, 1, 0, 0. The cast to unsigned comes before the
    // shift, so -1 gives four bytes of 0xff.
    void put_int(std::int32_t number) {
        for (int shift = 0; shift < 32; shift += 8) put_byte(static_cast<std::uint32_t>(number) >> shift);
    }

    void put_count(std::size_t count) { put_int(static_cast<std::int32_t>(count)); }

    // The length goes first, 7 bits to a byte with the lowest bits in front, and the high bit says
    // that another byte follows. A length of 300 gives 0xac and then 0x02. It counts bytes, not
    // characters.
    void put_text(std::string_view text) {
        std::size_t length = text.size();
        for (; length >= 0x80; length >>= 7) put_byte(length | 0x80);
        put_byte(length);
        out_ += text;
    }

    // What follows a member's type byte: one primitive code for a bare value or a primitive array,
    // or the class name and library id for a class.
    void put_details(const Declaration& declaration) {
        if (declaration.binary_type != BinaryType::Class) return put_byte(declaration.primitive);
        put_text(declaration.class_name);
        put_int(kLibraryId);
    }

    // The same id goes into the reference and the queue entry, and only then does the counter move
    // on. Until the loop in write reaches that entry, the reference points forward to an object
    // not yet written.
    void put_reference(const Type& type, const Value& value, bool is_array) {
        put_byte(RecordTag::MemberReference);
        put_int(next_id_);
        pending_.push_back({next_id_++, &type, &value, is_array});
    }

    void put_value(const Type& type, const Value& value) {
        switch (type.kind) {
            case Kind::Bool: return put_byte(value.number != 0);
            case Kind::Int32: return put_int(value.number);
            // An enumeration is a full object with its own id, but it is written on the spot and
            // never enters the queue.
            case Kind::Enum: return put_object(next_id_++, type, value);
            case Kind::Record:
            case Kind::List: return put_reference(type, value, false);
        }
    }

    // The first object of a class describes it; the others name that object.
    void put_class(std::int32_t id, const Type& type) {
        // Classes are told apart by the address of their Type, not by name, so two Type objects of
        // the same name would each be described in full.
        const auto [first, is_first] = first_of_class_.try_emplace(&type, id);
        put_byte(is_first ? RecordTag::ClassWithMembersAndTypes : RecordTag::ClassWithId);
        put_int(id);
        // The short form carries two ids: the object's own, written above, and that of the object
        // that described the class.
        if (!is_first) return put_int(first->second);

        const std::vector<Declaration> declarations = declare_members(type);
        put_text(type.name);
        put_count(declarations.size());
        for (const std::string& name : member_names(type)) put_text(name);
        // The format wants the type bytes of the members together, before the first detail, hence
        // two loops over the same list.
        for (const Declaration& declaration : declarations) put_byte(declaration.binary_type);
        for (const Declaration& declaration : declarations) put_details(declaration);
        put_int(kLibraryId);
    }

    // For a record, `parts` must hold a value for each member in the order of the type; at()
    // throws when one is lacking.
    void put_object(std::int32_t id, const Type& type, const Value& value) {
        put_class(id, type);
        if (type.kind == Kind::Enum) {
            put_int(value.number);
        } else if (type.kind == Kind::List) {
            // The type passed on is the list's, not the element's; write looks up the element when
            // it takes the entry from the queue.
            put_reference(type, value, true);
            put_count(value.parts.size());
            put_int(0);
        } else {
            for (std::size_t i = 0; i < type.members.size(); ++i) put_value(*type.members[i].type, value.parts.at(i));
        }
    }

    // Only the header depends on the element. After it, put_value writes bare bytes for booleans
    // and integers, whole objects for enumerations, and references for records and lists.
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
// graph along the expected shape. Members are found by name, whatever order a class record gives them in.
class Reader {
public:
    // The shapes must be learnt before parsing, because take_layout looks them up. Objects keep
    // views into `bytes`, so that buffer has to outlive the Reader.
    Reader(const Type& type, std::string_view bytes) : in_(bytes) { learn(type); }

    // `type` must be the one given to the constructor, and the input is used up, so this can run
    // only once per Reader.
    Value read(const Type& type) {
        require(take_byte<RecordTag>() == RecordTag::Header, "no stream header");
        const std::int32_t root = take_int();
        require(root > 0, "a root that cannot be referred to");
        take_int();  // header id
        require(take_int() == 1 && take_int() == 0, "unknown stream version");
        // Whatever follows the end record is not part of the stream.
        for (RecordTag tag = take_tag(); tag != RecordTag::MessageEnd; tag = take_tag()) take_object(tag, 0);
        // References and library ids are gathered during parsing and can be checked only now,
        // since what they name may come later in the stream.
        for (const std::int32_t id : references_) require(objects_.contains(id), "a reference leads nowhere");
        for (const std::int32_t id : named_libraries_) require(libraries_.contains(id), "an undeclared library");

        // The budget is refilled here: parsing and binding may each spend up to kMaxCells.
        budget_ = kMaxCells;
        return bind(type, {Cell::Is::Object, root});
    }

private:
    // The fullest bag holds about 3,000 cells, nested three deep.
    static constexpr std::int32_t kMaxCells = 50'000;
    // Limits the recursion between take_cell and take_object for objects written inside one
    // another. A top-level record has depth 0, so 17 levels pass. Following a reference adds
    // nothing here, as its target is parsed where it stands.
    static constexpr int kMaxDepth = 16;

    // An object is held by id rather than by pointer, because its record may not have been parsed
    // yet.
    struct Cell {
        enum class Is : std::uint8_t { Null, Bool, Int32, Object } is = Is::Null;
        std::int32_t number = 0;  // the value, the object's id, or in an array how many nulls stand in a row
    };
    // Two lists in step, in the stream's own member order. A member without a primitive is stored
    // as a record with a tag of its own.
    struct Layout {
        std::vector<std::string> names;
        std::vector<std::optional<Primitive>> primitives;
    };
    // Either a class object, whose cells match the names of its layout by index, or an array,
    // which uses the fields after `cells` as well. `layout` points into layouts_ and `bytes` into
    // the input.
    struct Object {
        const Layout* layout = nullptr;  // none for an array
        std::vector<Cell> cells;
        // An array's slots may be many more than its list uses, so they are kept as the stream has them: the
        // primitives as their bytes, the others with each run of nulls in one cell.
        std::size_t length = 0;
        std::optional<Primitive> primitive;
        std::string_view bytes;
    };

    // A class record without member types leaves them to what the reader knows: each shape that the expected one
    // holds, by the sorted names of its members. Two shapes with the same names but other types make it unknown.
    void learn(const Type& type) {
        // Primitives end the descent. The walk has no other stop, so a shape must not contain
        // itself.
        if (primitive_of(type)) return;
        std::vector<std::string> names = member_names(type);
        const std::vector<Declaration> declarations = declare_members(type);
        std::map<std::string, std::optional<Primitive>> types;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // A primitive array does not count as bare: it arrives as a separate record or a
            // reference, even though its elements are primitives.
            const bool is_bare = declarations[i].binary_type == BinaryType::Primitive;
            types[names[i]] = is_bare ? std::optional(declarations[i].primitive) : std::nullopt;
        }
        // Sorting has to wait until after the loop, which pairs names and declarations by index.
        std::ranges::sort(names);
        const auto [known, is_new] = shapes_.try_emplace(std::move(names), types);
        // The emptied entry stays in the map, so a third shape with these names cannot make them
        // known again. Lists never clash with each other, since _items is not bare in any of them.
        if (!is_new && known->second != types) known->second.reset();
        if (type.element) learn(*type.element);
        for (const Type::Member& member : type.members) learn(*member.type);
    }

    // Refuses negative counts too, which take_count relies on before it converts to an unsigned
    // size.
    void spend(std::int32_t cells) {
        require(cells >= 0 && cells <= budget_, "too many values");
        budget_ -= cells;
    }

    // The one place that advances in_, so this check bounds each read. The result is a view into
    // the input, not a copy.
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

    // Reads just the first four bytes and ignores the rest, which lets visit_elements pass the
    // whole tail of an array. The bytes 2, 1, 0, 0 give 258.
    static std::int32_t little_endian(std::string_view four) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(four[i])} << (8 * i);
        return static_cast<std::int32_t>(bits);
    }

    std::int32_t take_int() { return little_endian(take(4)); }

    std::int32_t take_id() {
        const std::int32_t id = take_int();
        require(id > 0, "an id that cannot be referred to");
        return id;
    }

    // Used for arrays and not charged to the budget, because an array may have far more slots than
    // its list uses. take_elements limits what is kept.
    std::size_t take_length() {
        const std::int32_t length = take_int();
        require(length >= 0, "a negative length");
        return static_cast<std::size_t>(length);
    }

    // Charged to the budget before the caller loops over the count, so a huge number fails at
    // once.
    std::size_t take_count() {
        const std::int32_t count = take_int();
        spend(count);
        return static_cast<std::size_t>(count);
    }

    std::string_view take_text() {
        std::size_t length = 0;
        // Allows five length bytes, with shifts 0, 7, 14, 21 and 28, and fails if the fifth still
        // asks for more. The bytes 0xac and 0x02 give 44 + 2 * 128 = 300.
        for (int shift = 0; shift < 35; shift += 7) {
            const std::size_t byte = take_byte();
            length |= (byte & 0x7f) << shift;
            if (byte < 0x80) return take(length);
        }
        throw FormatError("bad text length");
    }

    // Takes any number, because read later demands that it match a declared library, and those ids
    // are all positive.
    void take_library_id() { named_libraries_.insert(take_int()); }

    // A library record may stand before any other record. Its name is of no interest.
    RecordTag take_tag() {
        for (;;) {
            const auto tag = take_byte<RecordTag>();
            if (tag != RecordTag::BinaryLibrary) return tag;
            // Each library record costs one unit, so a long run of them cannot grow the set
            // without limit.
            spend(1);
            libraries_.insert(take_id());
            take_text();
        }
    }

    // Gives the primitive when values of this type are written bare, without a record around them.
    std::optional<Primitive> take_details(BinaryType binary_type) {
        switch (binary_type) {
            case BinaryType::Primitive: return take_byte<Primitive>();
            // The element code is read to get past it but not kept, since the array's own record
            // states its primitive again.
            case BinaryType::PrimitiveArray: take_byte(); return std::nullopt;
            case BinaryType::SystemClass: take_text(); return std::nullopt;
            case BinaryType::Class:
                take_text();
                take_library_id();
                return std::nullopt;
        }
        throw FormatError("unexpected member type");
    }

    const Layout& take_layout(std::int32_t id, RecordTag tag) {
        // Unlike a reference, this may only point backwards: the object that described the class
        // must have been read already. An object in this short form is not entered in layouts_
        // itself.
        if (tag == RecordTag::ClassWithId) {
            const auto found = layouts_.find(take_int());
            require(found != layouts_.end(), "object of an undescribed class");
            return found->second;
        }
        take_text();  // class name
        Layout layout;
        const std::size_t count = take_count();
        for (std::size_t i = 0; i < count; ++i) layout.names.emplace_back(take_text());
        if (tag == RecordTag::ClassWithMembersAndTypes || tag == RecordTag::SystemClassWithMembersAndTypes) {
            // The range is evaluated once, so the type bytes are all taken before take_details
            // reads the first detail behind them.
            for (const char binary_type : take(count)) {
                layout.primitives.push_back(take_details(static_cast<BinaryType>(binary_type)));
            }
        } else {
            // Only the copy is sorted, for the lookup. The layout keeps the stream's order, since
            // the values follow in that order.
            std::vector<std::string> sorted = layout.names;
            std::ranges::sort(sorted);
            const auto known = shapes_.find(sorted);
            require(known != shapes_.end() && known->second, "an object of an unknown class");
            for (const std::string& name : layout.names) layout.primitives.push_back(known->second->at(name));
        }
        // The library id comes last, after the details, and system classes have none.
        if (tag == RecordTag::ClassWithMembersAndTypes || tag == RecordTag::ClassWithMembers) take_library_id();
        // take_object has already refused a repeated id, so this never replaces a layout in use.
        // Map nodes do not move, so the reference returned stays valid as more layouts are added.
        return layouts_[id] = std::move(layout);
    }

    // Turns away everything except integers and booleans, so primitive_cell may take whatever is
    // not Int32 for a boolean. Callers must come through here first.
    static std::size_t width_of(Primitive primitive) {
        if (primitive == Primitive::Int32) return 4;
        require(primitive == Primitive::Boolean, "unexpected primitive");
        return 1;
    }

    static Cell primitive_cell(Primitive primitive, std::string_view bytes) {
        if (primitive == Primitive::Int32) return {Cell::Is::Int32, little_endian(bytes)};
        const auto flag = static_cast<std::uint8_t>(bytes[0]);
        require(flag <= 1, "bad boolean");
        return {Cell::Is::Bool, flag};
    }

    Cell take_primitive(Primitive primitive) { return primitive_cell(primitive, take(width_of(primitive))); }

    // A run of nulls is understood only inside arrays. As a class member it falls through to
    // take_object, which refuses it.
    Cell take_cell(RecordTag tag, int depth) {
        if (tag == RecordTag::ObjectNull) return {};
        if (tag != RecordTag::MemberReference) return {Cell::Is::Object, take_object(tag, depth + 1)};
        references_.push_back(take_id());
        return {Cell::Is::Object, references_.back()};
    }

    // Reads an array's slots without making room for them: only what the stream really holds is kept.
    void take_elements(Object& array, std::optional<Primitive> primitive, int depth) {
        array.primitive = primitive;
        if (primitive) {
            const std::size_t width = width_of(*primitive);
            // Dividing the remaining size, rather than multiplying the length, keeps a huge length
            // from overflowing before it is checked.
            require(array.length <= in_.size() / width, "the stream is cut short");
            array.bytes = take(array.length * width);
            return;
        }
        for (std::size_t filled = 0; filled < array.length;) {
            // Charged per record, not per slot: 3 references and a run of 13 nulls fill 16 slots
            // for 4 units. A run of zero nulls fills nothing but still costs one.
            spend(1);
            const RecordTag tag = take_tag();
            if (tag == RecordTag::ObjectNullMultiple256 || tag == RecordTag::ObjectNullMultiple) {
                const auto nulls =
                    static_cast<std::size_t>(tag == RecordTag::ObjectNullMultiple ? take_int() : take_byte());
                // A negative count has become a huge unsigned number by now and fails here as
                // well.
                require(nulls <= array.length - filled, "more nulls than elements");
                if (nulls > 0) array.cells.push_back({Cell::Is::Null, static_cast<std::int32_t>(nulls)});
                filled += nulls;
            } else {
                array.cells.push_back(take_cell(tag, depth));
                // visit_elements reads the number of a null cell as the length of its run.
                // take_cell leaves 0 there, which would make this slot vanish.
                if (tag == RecordTag::ObjectNull) array.cells.back().number = 1;
                ++filled;
            }
        }
    }

    std::int32_t take_object(RecordTag tag, int depth) {
        require(depth <= kMaxDepth, "objects nested too deeply");
        spend(1);
        // Only an object that is referred to needs a positive id; one written in place may have a negative one.
        const std::int32_t id = take_int();
        require(id != 0, "an object without an id");
        // The entry is made before the contents are read, so a nested object that reuses the id is
        // caught. Nested calls add to the map, but its nodes do not move and `object` stays valid.
        const auto [entry, is_new] = objects_.try_emplace(id);
        require(is_new, "two objects share an id");
        Object& object = entry->second;

        switch (tag) {
            case RecordTag::ClassWithId:
            case RecordTag::SystemClassWithMembers:
            case RecordTag::ClassWithMembers:
            case RecordTag::SystemClassWithMembersAndTypes:
            case RecordTag::ClassWithMembersAndTypes:
                object.layout = &take_layout(id, tag);
                for (const auto& primitive : object.layout->primitives) {
                    spend(1);
                    object.cells.push_back(primitive ? take_primitive(*primitive) : take_cell(take_tag(), depth));
                }
                return id;
            case RecordTag::ArraySinglePrimitive:
                object.length = take_length();
                take_elements(object, take_byte<Primitive>(), depth);
                return id;
            case RecordTag::BinaryArray:
                // With rank 1 a single length follows; other ranks would bring more lengths and
                // are refused.
                require(take_byte<ArrayForm>() <= ArrayForm::Jagged && take_int() == 1, "unexpected array form");
                object.length = take_length();
                take_elements(object, take_details(take_byte<BinaryType>()), depth);
                return id;
            default: throw FormatError("unexpected record");
        }
    }

    // The root id is not among references_, so a root that no record defines is caught here. So is
    // a null where an object is needed.
    const Object& follow(Cell cell) const {
        const auto found = objects_.find(cell.number);
        require(cell.is == Cell::Is::Object && found != objects_.end(), "a reference leads nowhere");
        return found->second;
    }

    static std::int32_t number(Cell cell, Cell::Is expected) {
        require(cell.is == expected, "a value has the wrong type");
        return cell.number;
    }

    // The cells of an object's members in the order of `names`; the object has those members and no others.
    static std::vector<Cell> members_of(const Object& object, const std::vector<std::string>& names) {
        // With distinct names, equal counts and each expected name found leave no room for an
        // extra member. An array has no layout and fails here too.
        require(object.layout && object.layout->names.size() == names.size(), "an object has the wrong members");
        std::vector<Cell> cells;
        for (const std::string& name : names) {
            const auto found = std::ranges::find(object.layout->names, name);
            require(found != object.layout->names.end(), "an object has the wrong members");
            cells.push_back(object.cells[found - object.layout->names.begin()]);
        }
        return cells;
    }

    // Calls `visit` with each of the first `count` slots of an array.
    static void visit_elements(const Object& array, std::size_t count, auto visit) {
        // `count` must not exceed the array's length, which bind checks. The cells then cover
        // enough slots, and the loop below needs no end test. With 3 elements, a run of 13 nulls
        // and a count of 5, it visits the 3 elements and then 2 nulls.
        if (array.primitive) {
            const std::size_t width = width_of(*array.primitive);
            for (std::size_t i = 0; i < count; ++i)
                visit(primitive_cell(*array.primitive, array.bytes.substr(i * width)));
            return;
        }
        for (auto cell = array.cells.begin(); count > 0; ++cell) {
            if (cell->is != Cell::Is::Null) {
                visit(*cell);
                --count;
                continue;
            }
            for (auto nulls = static_cast<std::size_t>(cell->number); nulls > 0 && count > 0; --nulls, --count) {
                visit(Cell{});
            }
        }
    }

    // The shape bounds the depth, so cycles end; the budget bounds what shared references can multiply into.
    Value bind(const Type& type, Cell cell) {
        // Charged for each visit, not each object, so an object referred to ten times is paid for
        // ten times.
        spend(1);
        if (type.kind == Kind::Bool) return {number(cell, Cell::Is::Bool)};
        if (type.kind == Kind::Int32) return {number(cell, Cell::Is::Int32)};
        // Some writers put an enumeration down as its number, and a list that was never made as a null.
        if (type.kind == Kind::Enum && cell.is == Cell::Is::Int32) return {cell.number};
        if (type.kind == Kind::List && cell.is == Cell::Is::Null) return {};

        const std::vector<Cell> members = members_of(follow(cell), member_names(type));
        if (type.kind == Kind::Enum) return {number(members[0], Cell::Is::Int32)};

        Value value;
        if (type.kind == Kind::List) {
            // Only the list itself may be null; a list object whose array is null is refused by
            // follow.
            const Object& items = follow(members[0]);
            const std::int32_t size = number(members[1], Cell::Is::Int32);
            require(!items.layout && size >= 0 && static_cast<std::size_t>(size) <= items.length,
                    "a list is longer than its array");
            visit_elements(items, static_cast<std::size_t>(size),
                           [&](Cell element) { value.parts.push_back(bind(*type.element, element)); });
        } else {
            for (std::size_t i = 0; i < type.members.size(); ++i) {
                // members_of has put the cells in the order of the type, so `parts` comes out as
                // put_object expects it.
                value.parts.push_back(bind(*type.members[i].type, members[i]));
            }
        }
        return value;
    }

    std::string_view in_;
    std::int32_t budget_ = kMaxCells;
    // Keyed by sorted member names. An empty outer optional marks names shared by differing
    // shapes; an empty inner one marks a member that is not bare.
    std::map<std::vector<std::string>, std::optional<std::map<std::string, std::optional<Primitive>>>> shapes_;
    std::set<std::int32_t> libraries_;
    std::set<std::int32_t> named_libraries_;
    std::vector<std::int32_t> references_;
    // Both this and objects_ rely on std::map keeping its nodes in place, since references and
    // pointers to their entries are held during parsing.
    std::map<std::int32_t, Layout> layouts_;
    std::map<std::int32_t, Object> objects_;
};

}  // namespace

std::string write(const Type& type, const Value& value) {
    return Writer().write(type, value);
}

Value read(const Type& type, std::string_view bytes) {
    return Reader(type, bytes).read(type);
}

}  // namespace nrbf
