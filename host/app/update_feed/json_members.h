// Reading members of outside JSON the way the update records define it: a
// value of the wrong type reads as empty text or 0.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kolo::update_feed {

// Null when `object` is no object or lacks the member.
const kolo::json::Value* findMember(const kolo::json::Value& object, std::string_view name);
std::string textMember(const kolo::json::Value& object, std::string_view name);
double numberMember(const kolo::json::Value& object, std::string_view name);
// A whole number within int32, else 0.
int32_t wholeMember(const kolo::json::Value& object, std::string_view name);

std::string asciiLower(std::string_view text);

}  // namespace kolo::update_feed
