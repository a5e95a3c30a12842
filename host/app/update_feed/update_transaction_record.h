// The update transaction record's validity rules, over the bytes read from
// "update-transaction.json".
#pragma once

#include "json/json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kolo::update_feed {

// A UUID in 8-4-4-4-12 hexadecimal form, with or without braces, not nil.
bool nonNilUuidText(std::string_view text);

// The record object when the bytes are a valid record; `fileSize` is the
// file's size and `readComplete` whether every byte of it was read.
std::optional<kolo::json::Value> parseUpdateTransactionRecord(std::string_view bytes, uint64_t fileSize,
                                                              bool readComplete);

}  // namespace kolo::update_feed
