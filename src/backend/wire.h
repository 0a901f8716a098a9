// The JSON form of the protocol. A decoder gives nothing for a text that is not exactly of its shape.
#pragma once

#include "backend/protocol.h"

namespace backend::wire {

std::string encode(const Batch& batch);
std::string encode(const std::vector<Reply>& replies);
std::string encode(const Fields& fields);
std::string encode_error(std::string_view error);

std::optional<Batch> decode_batch(std::string_view text);
std::optional<std::vector<Reply>> decode_replies(std::string_view text);
std::optional<Fields> decode_fields(std::string_view text);

}  // namespace backend::wire
