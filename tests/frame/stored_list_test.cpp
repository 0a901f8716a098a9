/*
 * Checks the stored list encoder and decoder against records built by hand. Small functions return
 * the bytes of one record or of a part of it, constants join them into whole lists, and stream
 * adds the header, the library and the end mark. The tests either compare these bytes with the
 * encoder's output or turn them into base64 and decode them. A refusal is an empty result, not an
 * exception. Ids tie the pieces together, so a list, its array and its elements must be given
 * matching numbers by hand.
 */
#include "frame/model/stored_list.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/store/store.h"

using namespace std::string_literals;

namespace {

// NumOf has the value 2, the number of hues before it. kPouches stores it like any hue, and it has
// to survive the round trip.
enum class Hue { Red, Blue, NumOf };

// One member of each sort that the format lays down differently: a primitive in place, an
// enumeration as an object, and a nested list by reference.
struct Gem {
    bool cut = false;
    Hue hue = Hue::Red;
    std::vector<Hue> glints;

    bool operator==(const Gem&) const = default;
    // The names and their order end up in the stream. They must agree with kGemMembers and with
    // the values in gem(), or the byte comparison with the encoder fails.
    static void stored_fields(auto visit) {
        visit("cut", &Gem::cut);
        visit("hue", &Gem::hue);
        visit("glints", &Gem::glints);
    }
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before these two and opened again after them.
template <>
inline constexpr std::string_view kStoredName<Hue> = "Hue";
template <>
inline constexpr std::string_view kStoredName<Gem> = "Gem";

namespace {

using stored_list_detail::from_base64, stored_list_detail::to_base64;
using Pouch = std::vector<Gem>;

// Covers a gem with glints, a gem left at its defaults and a pouch with nothing in it.
const std::vector<Pouch> kPouches = {{{true, Hue::Blue, {Hue::NumOf, Hue::Red}}, {}}, {}, {{}}};

// Records put together by hand, byte by byte as the format lays them down.
std::string i32(std::uint32_t n) {
    // Lowest byte first: 60'000 is 0xEA60 and becomes 60 EA 00 00. A negative argument wraps to
    // unsigned on the way in, so -1 gives four FF bytes.
    return {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
}
std::string text(const std::string& s) {
    // A single length byte is enough for the short names used here; "Gem" becomes 03 followed by
    // its three letters.
    return char(s.size()) + s;
}
std::string stream(const std::string& records, int root = 1) {
    // The s suffix matters: as a plain literal "\x00" would end at its NUL and add nothing. The
    // library declared here has id 2, which is why the class helpers below default to library 2.
    return "\x00"s + i32(root) + i32(-1) + i32(1) + i32(0) + "\x0c" + i32(2) + text("FourRoads") + records + "\x0b";
}
std::string repeated(const std::string& piece, int times) {
    std::string all;
    while (times-- > 0) all += piece;
    return all;
}

// What a class record says of a member's type: its binary type, and what follows that.
struct Declared {
    char binary;
    std::string details;
};
// The details byte is the code of the primitive, the same 08 and 01 that array_of and
// primitive_array take. These constants are built at start-up in the order they are written, so
// each must stay below the ones it uses.
const Declared kInt{'\x00', "\x08"};
const Declared kBool{'\x00', "\x01"};
Declared of_class(const std::string& name, int library = 2) {
    return {'\x04', text(name) + i32(library)};
}
Declared array_of(char primitive) {
    return {'\x07', {primitive}};
}
using Members = std::vector<std::pair<std::string, Declared>>;

// The part that all four kinds of class record share. The caller chooses the tag and appends
// types, library and values.
std::string class_info(char tag, int id, const std::string& name, const std::vector<std::string>& names) {
    std::string record = tag + i32(id) + text(name) + i32(names.size());
    for (const std::string& member : names) record += text(member);
    return record;
}
// A class record with member types; without a library, a system class.
std::string with_types(int id, const std::string& name, const Members& members, std::optional<int> library = 2) {
    std::vector<std::string> names;
    // The types of all members come first and their details after them, not in pairs. For the list
    // of integers that is 07 00 00, then 08 08 08.
    std::string types, details;
    for (const auto& [member, declared] : members) {
        names.push_back(member);
        types += declared.binary;
        details += declared.details;
    }
    // The tag tells the reader whether a library id ends the record, so tag and ending have to
    // change together.
    const std::string info = class_info(library ? '\x05' : '\x04', id, name, names) + types + details;
    return library ? info + i32(*library) : info;
}
std::string without_types(int id, const std::string& name, const std::vector<std::string>& names,
                          std::optional<int> library = 2) {
    const std::string info = class_info(library ? '\x03' : '\x02', id, name, names);
    return library ? info + i32(*library) : info;
}
// Borrows the member names and types from the object `first`, so only the values follow.
std::string same_class(int id, int first) {
    return "\x01" + i32(id) + i32(first);
}
std::string reference(int id) {
    return "\x09" + i32(id);
}
const std::string kNull = "\x0a";
std::string nulls(int count) {
    return "\x0e" + i32(count);
}
// Only the head of the array; the caller appends exactly `length` raw values, without tags.
std::string primitive_array(int id, int length, char primitive) {
    return "\x0f" + i32(id) + i32(length) + primitive;
}
// Also only a head, but here each element is a record of its own: an object, a reference or a run
// of nulls.
std::string object_array(int id, int length, const Declared& element) {
    return "\x07" + i32(id) + "\x00"s + i32(1) + i32(length) + element.binary + element.details;
}
Members list_of(const Declared& items) {
    return {{"_items", items}, {"_size", kInt}, {"_version", kInt}};
}

std::string list_head(int id) {
    return with_types(id, "ListOfInt32", list_of(array_of('\x08')));
}
// The list always has id 1, the root that stream names by default. An `array_id` other than 3
// misses the array that int_array makes.
std::string int_list(int array_id, int size) {
    return list_head(1) + reference(array_id) + i32(size) + i32(0);
}
// Writes two values whatever `length` says, so any length but 2 is a false claim unless the caller
// appends the rest.
std::string int_array(std::uint32_t length) {
    return primitive_array(3, length, '\x08') + i32(7) + i32(-1);
}
std::string class_array(int id, std::uint32_t length) {
    return object_array(id, length, of_class("X"));
}

// A pouch of one gem, put together as the game writes it: the list 1, its array 3, the gem 4 with its hue 5 in
// place, and the gem's list of glints 6 with its array 7, which holds the hue 8.
const Pouch kOneGem = {{true, Hue::Blue, {Hue::Red}}};
const std::string kPouch = with_types(1, "ListOfGem", list_of(of_class("Gem[]"))) + reference(3) + i32(1) + i32(0);
const std::string kGems = object_array(3, 1, of_class("Gem")) + reference(4);
const Members kGemMembers = {{"cut", kBool}, {"hue", of_class("Hue")}, {"glints", of_class("ListOfHue")}};
// An enumeration is written as an object with a single integer member, so even a hue takes up an
// id.
std::string hue(int id, int value) {
    return with_types(id, "Hue", {{"value__", kInt}}) + i32(value);
}
const std::string kBlue = hue(5, 1);
// The hue in the array is of the class that the object `first_hue` describes.
std::string glints(int first_hue = 5) {
    return with_types(6, "ListOfHue", list_of(of_class("Hue[]"))) + reference(7) + i32(1) + i32(0) +
           object_array(7, 1, of_class("Hue")) + same_class(8, first_hue) + i32(0);
}
// The values have to follow the order of `members`. The default ones are true for the cut, the hue
// in place and a reference to the glints.
std::string gem(const Members& members = kGemMembers, const std::string& values = "\x01" + kBlue + reference(6)) {
    return with_types(4, "Gem", members) + values;
}

// The same pouch from a writer that leaves the types of members to the reader.
const std::string kUntyped =
    without_types(1, "ListOfGem", {"_items", "_size", "_version"}, std::nullopt) + reference(3) + i32(1) + i32(0) +
    kGems + without_types(4, "Gem", {"cut", "hue", "glints"}) + "\x01" + without_types(5, "Hue", {"value__"}) + i32(1) +
    reference(6) + without_types(6, "ListOfHue", {"_size", "_items", "_version"}) + i32(1) + reference(7) + i32(0) +
    object_array(7, 1, of_class("Hue")) + same_class(8, 5) + i32(0);
// The same pouch again, as a list that had grown and shrunk leaves it.
const std::string kShrunk =
    kPouch + object_array(3, 60'000, of_class("Gem")) + reference(4) + nulls(59'999) + gem() + glints();

// The first check fixes the exact bytes, so a change in the encoder shows up even if the decoder
// has changed along with it.
TEST(StoredList, WritesThePublishedFormatAndReadsItInAnyOrder) {
    EXPECT_EQ(from_base64(encode_stored_list<int>({7, -1})), stream(int_list(3, 2) + int_array(2)));
    // The array holds 7 and -1 but the list claims one element, so -1 must not appear. The
    // reference points backwards here, to an array already read.
    EXPECT_EQ(decode_stored_list<int>(to_base64(stream(int_array(2) + int_list(3, 1)))), std::vector{7})
        << "the array comes first, and has room to spare";
    EXPECT_EQ(decode_stored_list<Pouch>(encode_stored_list(kPouches)), kPouches);
}

TEST(StoredList, ReadsWhatAnotherWriterMayWrite) {
    const std::string game = kPouch + kGems + gem() + glints();
    // Stops the test if the helpers and the encoder disagree, because each stream below varies
    // these bytes and would then prove little.
    ASSERT_EQ(from_base64(encode_stored_list(kOneGem)), stream(game)) << "the builder lays records as the game does";

    // The hue is now a bare integer, 1 for Blue, with no object around it; the glints follow suit
    // as an array of integers holding 0 for Red.
    const Members hue_as_int = {{"cut", kBool}, {"hue", kInt}, {"glints", of_class("ListOfHue")}};
    const std::string glints_as_ints = with_types(6, "ListOfHue", list_of(array_of('\x08'))) + reference(7) + i32(1) +
                                       i32(0) + primitive_array(7, 1, '\x08') + i32(0);
    const Members reordered = {{"glints", of_class("ListOfHue")}, {"cut", kBool}, {"hue", of_class("Hue")}};
    // The id -5 is used only to name the class of the second hue. No reference points to it, which
    // is what makes it acceptable, unlike the references refused further down.
    const std::string negative_hue = kPouch + kGems + gem(kGemMembers, "\x01" + hue(-5, 1) + reference(6)) + glints(-5);

    // Each entry has a label, the bytes and the pouch expected. A null list of glints has to come
    // back as an empty one.
    const std::vector<std::tuple<std::string, std::string, Pouch>> streams = {
        {"bytes after the end", stream(game) + "\x0b\x00 and more", kOneGem},
        {"an enumeration as a plain integer",
         stream(kPouch + kGems + gem(hue_as_int, "\x01" + i32(1) + reference(6)) + glints_as_ints), kOneGem},
        {"members in another order", stream(kPouch + kGems + gem(reordered, reference(6) + "\x01" + kBlue) + glints()),
         kOneGem},
        {"class records without member types", stream(kUntyped), kOneGem},
        {"a list that is null",
         stream(kPouch + kGems + gem(kGemMembers, "\x01" + kBlue + kNull)),
         {{true, Hue::Blue, {}}}},
        {"an array far longer than its list", stream(kShrunk), kOneGem},
        {"an object that nothing refers to with a negative id", stream(negative_hue), kOneGem},
    };
    for (const auto& [what, bytes, pouch] : streams)
        EXPECT_EQ(decode_stored_list<Gem>(to_base64(bytes)), pouch) << what;

    // Only the first 33 of the 60'000 flags belong to the list; the 59'967 after them are false,
    // so reading too many would show in the result.
    const std::string flags = with_types(1, "ListOfBoolean", list_of(array_of('\x01'))) + reference(3) + i32(33) +
                              i32(0) + primitive_array(3, 60'000, '\x01') + repeated("\x01", 33) +
                              repeated("\x00"s, 60'000 - 33);
    EXPECT_EQ(decode_stored_list<bool>(to_base64(stream(flags))), std::vector(33, true)) << "a list that shrank";
}

TEST(StoredList, ReadsBase64AsStandardDecodersDo) {
    const std::string plain = encode_stored_list(kPouches);
    std::string broken;
    // Adds a line end after each 76 characters and after the shorter last piece, so white space
    // also stands at the very end.
    for (std::size_t at = 0; at < plain.size(); at += 76) broken += plain.substr(at, 76) + "\r\n";
    for (const std::string& text : {broken, plain + "\n"}) EXPECT_EQ(decode_stored_list<Pouch>(text), kPouches);
    // The NUL is added as a char, since a string literal would stop in front of it and leave the
    // text unchanged.
    for (const std::string& text : {plain + "*", plain.substr(0, 8) + '\0' + plain.substr(8), plain + '\0'})
        EXPECT_FALSE(decode_stored_list<Pouch>(text)) << "anything but white space is refused, a NUL too";
}

TEST(StoredList, RefusesWhatTheFormatForbids) {
    // An array with id 0 really is in the stream, so the reference is refused for its number and
    // not for pointing at nothing.
    const std::string gem_array_at_0 = object_array(0, 1, of_class("Gem")) + reference(4);
    // Each stream is the pouch of one gem with a single rule broken. In the last one the list has
    // size 1 and the bad reference fills the second slot, so slots past the size are checked as
    // well.
    const std::map<std::string, std::string> streams = {
        {"a library never declared",
         stream(kPouch + kGems + with_types(4, "Gem", kGemMembers, 9) + "\x01" + kBlue + reference(6) + glints())},
        {"a root with a negative id", stream(with_types(-1, "ListOfGem", list_of(of_class("Gem[]"))) + reference(3) +
                                                 i32(1) + i32(0) + kGems + gem() + glints(),
                                             -1)},
        {"a reference to id 0", stream(with_types(1, "ListOfGem", list_of(of_class("Gem[]"))) + reference(0) + i32(1) +
                                       i32(0) + gem_array_at_0 + gem() + glints())},
        {"a reference to a negative id",
         stream(with_types(1, "ListOfGem", list_of(of_class("Gem[]"))) + reference(-3) + i32(1) + i32(0) +
                object_array(-3, 1, of_class("Gem")) + reference(4) + gem() + glints())},
        {"an object with id 0",
         stream(kPouch + kGems + gem(kGemMembers, "\x01" + hue(0, 1) + reference(6)) + glints(0))},
        {"a reference to nothing, beyond the list's size",
         stream(kPouch + object_array(3, 2, of_class("Gem")) + reference(4) + reference(99) + gem() + glints())},
    };
    for (const auto& [what, bytes] : streams) EXPECT_FALSE(decode_stored_list<Gem>(to_base64(bytes))) << what;
}

// These streams claim more than they hold or contradict themselves. Each has to be refused without
// the memory or the depth it asks for.
TEST(StoredList, RefusesHostileStreams) {
    std::string nested;
    // Each array has one slot, filled by the next array, which nests them 9'999 deep. A reader
    // that recurses without a limit could run out of stack.
    for (int id = 1; id < 10'000; ++id) nested += class_array(id, 1);
    const std::map<std::string, std::string> streams = {
        {"size beyond the array", int_list(3, 3) + int_array(2)},
        {"negative size", int_list(3, -1) + int_array(2)},
        {"huge array", int_list(3, 2) + int_array(0x7fffffff)},
        {"huge run of nulls", int_list(3, 0) + class_array(3, 5) + "\x0e" + i32(0x7fffffff)},
        {"null element", int_list(3, 1) + class_array(3, 1) + "\x0a"},
        {"dangling reference", int_list(4, 2) + int_array(2)},
        {"a list that is its own array", int_list(1, 2)},
        {"one id twice", int_list(3, 2) + int_array(2) + int_array(2)},
        {"endless text length", "\x05" + i32(1) + repeated("\xff", 12)},
        {"deep nesting", nested},
    };
    for (const auto& [what, records] : streams)
        EXPECT_FALSE(decode_stored_list<int>(to_base64(stream(records)))) << what;

    // 5000 slots all refer to the same list of 5000 integers. The stream takes about 45 kB, but
    // copying the list into each slot would make 25 million integers, about 100 MB.
    const std::string outer = int_list(4, 5000) + class_array(4, 5000) + repeated("\x09" + i32(5), 5000);
    const std::string inner =
        list_head(5) + "\x09" + i32(3) + i32(5000) + i32(0) + int_array(5000) + repeated(i32(0), 4998);
    EXPECT_FALSE(decode_stored_list<std::vector<int>>(to_base64(stream(outer + inner))))
        << "one list shared many times";
    EXPECT_FALSE(decode_stored_list<bool>(encode_stored_list<int>({1}))) << "another shape";
}

TEST(StoredList, SurvivesEveryCutAndRandomDamage) {
    const std::string game = from_base64(encode_stored_list(kPouches));
    const auto survives = [](const std::string& whole, auto decode) {
        // Starts with nothing at all and ends with only the end mark missing, so even a stream
        // complete but for that byte is refused.
        for (std::size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(decode(whole.substr(0, size))) << size;
        // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
        Random random(1);
        for (int round = 0; round < 2000; ++round) {
            std::string bytes = whole;
            // Small values are likelier than random bytes to pass for another tag, length or id
            // and so to lead the decoder further in.
            bytes[random.integer(0, static_cast<int>(bytes.size()))] = static_cast<char>(random.integer(-2, 17));
            // A damaged value can still form a valid list, so the result is left open and only an
            // exception fails.
            EXPECT_NO_THROW(decode(bytes));
        }
    };
    survives(game, [](const std::string& bytes) { return decode_stored_list<Pouch>(to_base64(bytes)); });
    for (const std::string& other : {stream(kUntyped), stream(kShrunk)}) {
        survives(other, [](const std::string& bytes) { return decode_stored_list<Gem>(to_base64(bytes)); });
    }
}

// The save replaces the bad text under its own key, so the copy is all that is left of it.
TEST(StoredList, AnUnreadableTextIsKeptFromTheNextSave) {
    store().set_text("runes", "not a list");
    EXPECT_EQ(load_stored_list<int>("runes"), std::nullopt);
    save_stored_list<int>("runes", {1});
    EXPECT_EQ(load_stored_list<int>("runes"), std::vector{1});
    EXPECT_EQ(store().get_text(unreadable_copy_key("runes")), "not a list");
    // This test has no fixture to tidy up after it, so it closes the store itself.
    store().close();
}

}  // namespace
