/*
 * Carries values between the store and the backend's datasets, in both directions. For an upload,
 * dataset_keys gives the keys, attributes_of adds the fallback that fixes each type, and
 * read_attribute turns the stored values into named texts. For a load, apply_to_store hands each
 * named text to write_attribute, which splits the name and writes by its type. Both directions
 * must use the same separator, or no name can be taken apart. PLAYER goes its own way:
 * device_record_event writes it and device_test reads it.
 */
#include "online/model/datasets.h"

#include "engine/core/text.h"
#include "engine/store/store.h"
#include "frame/model/save_data.h"
#include "frame/model/stored_list.h"

namespace {

// Some four times the fullest bag. A longer text is no list of the game's, and would crowd the upload out of its batch.
constexpr std::size_t kLongestUnreadableCopy = 128 << 10;

// A key's type in the store, and what travels while the store lacks it.
using Value = std::variant<int, float, std::string>;

// The kind of value held in `fallback` decides both the getter used on the store and the type
// prefix on the wire, so changing a default's C++ type also renames the attribute.
struct Attribute {
    std::string_view key;
    Value fallback;
    bool stored_list = false;
};

// These come before the fallbacks of the save fields, and apply only to what is uploaded while the
// store lacks the key.
const std::map<std::string_view, Value>& own_defaults() {
    static const std::string kRoadC = "2_7/2_6/2_5/2_4/2_3/2_2/3_2/3_1/3_0";
    static const std::map<std::string_view, Value> kOwnDefaults = {
        {"s_EditorRootC_VALUE_BOSS", kRoadC},
        {"s_EditorRootC_VALUE_MATE", kRoadC},
        {"s_EditorRootC_VALUE_RAVY", kRoadC},
        {"s_OptionVolume_BGM", 0.0f},
        {"s_OptionVolume_EFM", 0.0f},
        {"s_Option_ShowDamageFont_Check", 0},
        {"s_BlueMarbleTicket", 0},
        {"s_MoveScroll", 10},
        {"s_IsSpeedUpProduct", 0},  // has a place in the cloud copy, but no field
    };
    return kOwnDefaults;
}

// The keys of neither a field nor a default of the cloud's own.
bool is_stored_list(std::string_view key) {
    return !own_defaults().contains(key) && !SaveModel::FindField(key);
}

Value cloud_default(std::string_view key) {
    if (const auto own = own_defaults().find(key); own != own_defaults().end()) return own->second;

    const SaveField* field = SaveModel::FindField(key);
    if (!field) return std::string();  // a stored list
    return std::visit(
        []<class T>(const SaveField::Slot<T>& slot) -> Value {
            // Value has no 64-bit kind, so such a number travels as text under "str_", and a
            // fallback of 0 becomes "0". As an "int_" attribute it could not exceed 2147483647.
            if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(slot.fallback);
            } else {
                return slot.fallback;
            }
        },
        field->slot);
}

// The table is built once, on first use, and not changed afterwards, so the references handed out
// stay valid.
const std::vector<Attribute>& attributes_of(DATASET dataset) {
    static const auto kAttributes = [] {
        std::array<std::vector<Attribute>, count_of<DATASET>> all;
        for (const DATASET each : members_of<DATASET>()) {
            for (const std::string_view key : dataset_keys(each))
                all[index_of(each)].push_back({key, cloud_default(key), is_stored_list(key)});
        }
        return all;
    }();
    return kAttributes[index_of(dataset)];
}

std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text;
    text.reserve(a.size() + b.size() + c.size());
    text.append(a).append(b).append(c);
    return text;
}

// With the separator "SEP_", a store without s_MoveScroll gives the pair "int_SEP_s_MoveScroll"
// and "10". The fallback is sent like a stored value, so the cloud copy has an entry for the key
// either way.
std::pair<std::string, std::string> read_attribute(const Attribute& attribute, std::string_view separator) {
    const auto& [key, fallback] = std::tie(attribute.key, attribute.fallback);
    if (const int* number = std::get_if<int>(&fallback)) {
        return {joined("int_", separator, key), std::to_string(store().get_int(key, *number))};
    }
    if (const float* number = std::get_if<float>(&fallback)) {
        return {joined("fat_", separator, key), general_text(store().get_float(key, *number))};
    }
    return {joined("str_", separator, key), store().get_text(key, std::get<std::string>(fallback))};
}

const std::set<std::string_view>& stored_list_keys() {
    static const auto kKeys = [] {
        std::set<std::string_view> keys;
        for (const Attribute& attribute : attributes_of(DATASET::DATASET1)) {
            if (attribute.stored_list) keys.insert(attribute.key);
        }
        return keys;
    }();
    return kKeys;
}

// A list that the game cannot read must not cost the player the one on this device, so that one waits beside it
// until the list's owner has tried the cloud's.
void keep_device_list(std::string_view key, const std::string& value) {
    const std::string held = store().get_text(key);
    // With no list on the device, or the same one as the cloud's, there is nothing to preserve. A
    // copy left from an earlier load is erased, so that it cannot be taken for the present list.
    if (held.empty() || held == value) return store().erase(device_copy_key(key));
    store().set_text(device_copy_key(key), held);
}

// The reverse of read_attribute. In "int_SEP_s_MoveScroll" the separator "SEP_" is found at 4, the
// type is the 3 characters before the underscore, and the key starts at 8. The key is not checked
// against dataset_keys, which lets the unreadable copies that upload_events adds come back as
// well.
void write_attribute(std::string_view name, const std::string& value, std::string_view separator) {
    const std::size_t at = name.find(separator);
    // A separator at 0 leaves no room for a type, and `at - 1` below would wrap around to the
    // largest size.
    if (at == std::string_view::npos || at == 0) return;
    const std::string_view type = name.substr(0, at - 1);
    const std::string_view key = name.substr(at + separator.size());
    if (type == "str") {
        // This must come before set_text, which replaces the list that is to be kept.
        if (stored_list_keys().contains(key)) keep_device_list(key, value);
        store().set_text(key, value);
    } else if (type == "int") {
        if (const auto number = try_parse_int(value)) store().set_int(key, *number);
    } else if (type == "fat") {
        if (const auto number = try_parse_float(value)) store().set_float(key, *number);
    }
}

// The enumerator's name is part of the event's name, so renaming a DATASET member would cut it off
// from what was saved under the old one.
backend::Call save_event(DATASET dataset) {
    return {backend::call::kEvent, joined(backend::event::kSavePrefix, name_of(dataset))};
}

}  // namespace

backend::Call load_event(DATASET dataset) {
    return {backend::call::kEvent, joined(backend::event::kLoadPrefix, name_of(dataset))};
}

backend::Call device_record_event(std::string_view separator, std::string_view device) {
    backend::Call event = save_event(DATASET::PLAYER);
    event.fields.emplace_back(joined("str_", separator, kDeviceKey), device);
    return event;
}

std::vector<backend::Call> upload_events(std::string_view separator) {
    std::vector<backend::Call> events;
    for (const DATASET dataset : members_of<DATASET>()) {
        // The owner's record is left out, so uploading the game's data does not by itself claim
        // the cloud copy for this device.
        if (dataset == DATASET::PLAYER) continue;
        backend::Fields& fields = events.emplace_back(save_event(dataset)).fields;
        fields.reserve(attributes_of(dataset).size());
        for (const Attribute& attribute : attributes_of(dataset))
            fields.push_back(read_attribute(attribute, separator));
        // A list that could not be read goes up beside the list, which starts anew: the cloud keeps it too.
        for (const Attribute& attribute : attributes_of(dataset)) {
            if (!attribute.stored_list) continue;
            const std::string key = unreadable_copy_key(attribute.key);
            // An empty text means that no copy is waiting. One of more than 131072 bytes stays on
            // the device only.
            if (std::string kept = store().get_text(key); !kept.empty() && kept.size() <= kLongestUnreadableCopy)
                fields.emplace_back(joined("str_", separator, key), std::move(kept));
        }
    }
    return events;
}

CloudCopy device_test(const backend::Reply& reply) {
    // A reply without entries settles nothing, so the state stays Undecided. That differs from an
    // entry without a map, which says that there is no record.
    if (reply.data.empty()) return {};
    if (!reply.data.front().map) return {CloudCopy::State::Missing};
    CloudCopy copy{CloudCopy::State::Owned};
    // PLAYER holds a single attribute, so joining the values yields the device's id. The names are
    // ignored, and so no separator is needed here.
    for (const auto& [name, value] : *reply.data.front().map) copy.owner += value;
    return copy;
}

void apply_to_store(const backend::Reply& reply, std::string_view separator) {
    for (const backend::Entry& entry : reply.data) {
        // An entry without a map carries no attributes. Keys that the reply does not mention keep
        // their value on the device.
        if (!entry.map) continue;
        for (const auto& [name, value] : *entry.map) write_attribute(name, value, separator);
    }
}
