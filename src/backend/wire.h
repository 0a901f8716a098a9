// The JSON form of the protocol. A decoder gives nothing for a text that is not exactly of its shape.
#pragma once

#include "backend/protocol.h"

namespace backend::wire {

std::string encode(const Batch& batch);
std::string encode(const std::vector<Reply>& replies);
std::string encode(const Fields& fields);
std::string encode_error(std::string_view error);

// Exactly the bytes that `encode` writes for these, escapes and all.
std::size_t encoded_size(const Reply& reply);
std::size_t encoded_size(const Fields& fields);
std::size_t encoded_size(const Call& call);

// A text nested deeper than anything the game sends is refused before any of it is built.
inline constexpr int kMaxDepth = 16;
std::optional<Batch> decode_batch(std::string_view text);
std::optional<std::vector<Reply>> decode_replies(std::string_view text);
std::optional<Fields> decode_fields(std::string_view text);

}  // namespace backend::wire
