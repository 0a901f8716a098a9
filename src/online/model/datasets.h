// The cloud copy of the store: seven datasets of text attributes, each named by a type, a separator and a key.
#pragma once

#include <span>

#include "backend/protocol.h"
#include "engine/core/enum_names.h"

enum class DATASET { PLAYER, DATASET1, DATASET2, DATASET3, DATASET4, DATASET5, DATASET6, NumOf };

// PLAYER's only key: the device that owns the cloud copy.
inline constexpr std::string_view kDeviceKey = "_DeviceID";

std::span<const std::string_view> dataset_keys(DATASET dataset);

backend::Call load_event(DATASET dataset);
backend::Call device_record_event(std::string_view separator, std::string_view device);
// The six save events, from what the store holds now.
std::vector<backend::Call> upload_events(std::string_view separator);

// What a reply to LOAD_PLAYER says.
struct CloudCopy {
    enum class State { Undecided, Missing, Owned };
    State state = State::Undecided;
    std::string owner;
};
CloudCopy device_test(const backend::Reply& reply);

// Writes a load reply into the store. An attribute that does not parse is passed over.
void apply_to_store(const backend::Reply& reply, std::string_view separator);
