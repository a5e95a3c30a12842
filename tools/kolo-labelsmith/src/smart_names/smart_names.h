// Renaming one file by a fixed sequence of rule steps applied to its base name.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kolo::smart_names {

using json::Value;

// A smart request to {"ok": true, "filename": ...}; refusals throw filename::Refusal.
Value apply_rules(const Value& request);

bool has_unknown_rule(const Value& rules);

std::string read_text_rule(const Value& rules, std::string_view key);
uint64_t read_count_rule(const Value& rules, std::string_view key, uint64_t fallback, uint64_t maximum);
bool read_flag_rule(const Value& rules, std::string_view key);

void check_intermediate_length(std::string_view name);

// Step 3: find and replace, literal or by regular expression.
std::string find_replace(std::string_view name, const Value& rules);

// Refuses malformed "$" references and references to groups the pattern lacks.
void check_replacement(std::string_view replacement, const std::vector<std::string>& group_names,
                       size_t group_count);

}  // namespace kolo::smart_names
