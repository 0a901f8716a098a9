/*
 * Turns the bytes of stored lists into Base64 text and back, and moves such texts in and out of
 * the store. A text that cannot be used is set aside under a second key derived from the list's
 * own, so that it is not lost when the list is written again. One handler, shared by all lists,
 * hears of unreadable ones; it must be registered before they are read, or the report is dropped.
 */
#include "frame/model/stored_list.h"

#include <sodium.h>

#include "engine/core/errors.h"
#include "engine/store/store.h"

namespace stored_list_detail {

// Some thirty times the fullest bag.
constexpr std::size_t kMaxTextSize = 1 << 20;

std::string to_base64(std::string_view bytes) {
    // The length counts the terminator: 3 bytes need 5 characters, of which 4 remain.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminator
    return text;
}

// Other writers break long texts into lines, as standard decoders allow.
std::string from_base64(std::string_view text) {
    if (text.empty() || text.size() > kMaxTextSize) throw nrbf::FormatError("the text is empty or too long");
    // The set of characters to skip is a C string, and its terminator would let a NUL through as white space.
    if (text.find('\0') != std::string_view::npos) throw nrbf::FormatError("the text is not Base64");
    // Decoding never lengthens a text, as 4 characters give at most 3 bytes, so this is room
    // enough.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    // With no end pointer given, leftover characters make the call fail instead of ending the data
    // early.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          " \t\r\n", &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        throw nrbf::FormatError("the text is not Base64");
    }
    bytes.resize(size);
    return bytes;
}

std::string get_text(std::string_view key) {
    return store().get_text(key);
}

void set_text(std::string_view key, std::string_view text) {
    store().set_text(key, text);
}

namespace {
std::function<void(std::string_view key)> unreadable_handler;
}

// The copy is stored before the handler runs, so the handler can already find it.
void keep_unreadable(std::string_view key, std::string_view text) {
    set_text(unreadable_copy_key(key), text);
    if (unreadable_handler) unreadable_handler(key);
}

// The copy is handed out once; after this the caller holds the only one.
std::string take_device_copy(std::string_view key) {
    const std::string copy = device_copy_key(key);
    std::string text = store().get_text(copy);
    store().erase(copy);
    return text;
}

// Sets the refused text aside before the kept one is written under the list's key. The handler is
// not called, only the log tells of it.
void keep_device_copy(std::string_view key, std::string_view refused, std::string_view kept) {
    log_line(fmt::format("the cloud's copy of the stored list {} is damaged; this device's own is kept", key));
    set_text(unreadable_copy_key(key), refused);
    set_text(key, kept);
}

}  // namespace stored_list_detail

std::string unreadable_copy_key(std::string_view key) {
    return std::string(key) + "_unreadable";
}

std::string device_copy_key(std::string_view key) {
    return std::string(key) + "_device";
}

// A new handler replaces the previous one, and an empty one ends the reports.
void on_unreadable_list(std::function<void(std::string_view key)> handler) {
    stored_list_detail::unreadable_handler = std::move(handler);
}
