/*
 * Gives each tracked object a slot whose generation rises when the object dies, so a Ref made
 * earlier reads as none even after the slot is reused.
 */
#include "engine/core/ref.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

Tracked::Tracked() {
    if (free_slots_.empty()) {
        slot_ = static_cast<std::uint32_t>(slots_.size());
        // Generations start at 1, since 0 in a Ref means none.
        slots_.push_back({this, 1});
    } else {
        slot_ = free_slots_.back();
        free_slots_.pop_back();
        slots_[slot_].target = this;
    }
}

Tracked::~Tracked() {
    ++slots_[slot_].generation;
    free_slots_.push_back(slot_);
}

void Tracked::throw_none(const char* function) {
    const std::string_view signature = function;
    throw std::logic_error(fmt::format("followed a none Ref {}", signature.substr(signature.rfind('['))));
}
