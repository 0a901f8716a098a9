#include "frame/model/stored_list.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/store/store.h"

using namespace std::string_literals;

namespace {

enum class Hue { Red, Blue, NumOf };

struct Gem {
    bool cut = false;
    Hue hue = Hue::Red;
    std::vector<Hue> glints;

    bool operator==(const Gem&) const = default;
    static void stored_fields(auto visit) {
        visit("cut", &Gem::cut);
        visit("hue", &Gem::hue);
        visit("glints", &Gem::glints);
    }
};

}  // namespace

template <>
inline constexpr std::string_view kStoredName<Hue> = "Hue";
template <>
inline constexpr std::string_view kStoredName<Gem> = "Gem";

namespace {

using stored_list_detail::from_base64, stored_list_detail::to_base64;
using Pouch = std::vector<Gem>;

const std::vector<Pouch> kPouches = {{{true, Hue::Blue, {Hue::NumOf, Hue::Red}}, {}}, {}, {{}}};

// Records put together by hand, byte by byte as the format lays them down.
std::string i32(std::uint32_t n) {
    return {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
}
std::string text(const std::string& s) {
    return char(s.size()) + s;
}
std::string stream(const std::string& records) {
    return "\x00"s + i32(1) + i32(-1) + i32(1) + i32(0) + "\x0c" + i32(2) + text("FourRoads") + records + "\x0b";
}
std::string list_head(int id) {
    return "\x05" + i32(id) + text("ListOfInt32") + i32(3) + text("_items") + text("_size") + text("_version") +
           "\x07\x00\x00\x08\x08\x08"s + i32(2);
}
std::string int_list(int array_id, int size) {
    return list_head(1) + "\x09" + i32(array_id) + i32(size) + i32(0);
}
std::string int_array(std::uint32_t length) {
    return "\x0f" + i32(3) + i32(length) + "\x08" + i32(7) + i32(-1);
}
std::string class_array(int id, std::uint32_t length) {
    return "\x07" + i32(id) + "\x00"s + i32(1) + i32(length) + "\x04" + text("X") + i32(2);
}
std::string repeated(const std::string& piece, int times) {
    std::string all;
    while (times-- > 0) all += piece;
    return all;
}

TEST(StoredList, WritesThePublishedFormatAndReadsItInAnyOrder) {
    EXPECT_EQ(from_base64(encode_stored_list<int>({7, -1})), stream(int_list(3, 2) + int_array(2)));
    EXPECT_EQ(decode_stored_list<int>(to_base64(stream(int_array(2) + int_list(3, 1)))), std::vector{7})
        << "the array comes first, and has room to spare";
    EXPECT_EQ(decode_stored_list<Pouch>(encode_stored_list(kPouches)), kPouches);
}

TEST(StoredList, ReadsBase64AsStandardDecodersDo) {
    const std::string plain = encode_stored_list(kPouches);
    std::string broken;
    for (std::size_t at = 0; at < plain.size(); at += 76) broken += plain.substr(at, 76) + "\r\n";
    for (const std::string& text : {broken, plain + "\n"}) EXPECT_EQ(decode_stored_list<Pouch>(text), kPouches);
    EXPECT_FALSE(decode_stored_list<Pouch>(plain + "*")) << "anything but white space is refused";
}

TEST(StoredList, RefusesHostileStreams) {
    std::string nested;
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

    const std::string outer = int_list(4, 5000) + class_array(4, 5000) + repeated("\x09" + i32(5), 5000);
    const std::string inner =
        list_head(5) + "\x09" + i32(3) + i32(5000) + i32(0) + int_array(5000) + repeated(i32(0), 4998);
    EXPECT_FALSE(decode_stored_list<std::vector<int>>(to_base64(stream(outer + inner))))
        << "one list shared many times";
    EXPECT_FALSE(decode_stored_list<bool>(encode_stored_list<int>({1}))) << "another shape";
}

TEST(StoredList, SurvivesEveryCutAndRandomDamage) {
    const std::string whole = from_base64(encode_stored_list(kPouches));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(decode_stored_list<Pouch>(to_base64(whole.substr(0, size)))) << size;
    }
    Random random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = whole;
        bytes[random.integer(0, static_cast<int>(bytes.size()))] = static_cast<char>(random.integer(-2, 17));
        EXPECT_NO_THROW(decode_stored_list<Pouch>(to_base64(bytes)));
    }
}

TEST(StoredList, AnUnreadableTextIsKeptFromTheNextSave) {
    store().set_text("runes", "not a list");
    EXPECT_EQ(load_stored_list<int>("runes"), std::nullopt);
    save_stored_list<int>("runes", {1});
    EXPECT_EQ(load_stored_list<int>("runes"), std::vector{1});
    EXPECT_EQ(store().get_text(unreadable_copy_key("runes")), "not a list");
    store().close();
}

}  // namespace
