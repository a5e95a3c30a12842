// The neutral fields of CAF Information entries, custom entries and the CAF report.
#pragma once

#include "caf/caf_chunks.h"
#include "media/value_rules.h"

#include <span>
#include <string_view>

namespace kolo::caf {

using media::Json;

struct CafField {
  std::string_view name;
  std::string_view key;                  // written for a new entry
  std::span<const std::string_view> recognised;
  bool multi;
};

std::span<const CafField> fields();
const CafField* find_field(std::string_view name);
std::span<const std::string_view> field_keys(std::string_view field);
std::span<const std::string_view> reserved_custom_names();

std::vector<const CafEntry*> matching_entries(const std::vector<CafEntry>& entries, const CafField& field);
Result<std::vector<std::string>> current_values(const CafChunks& file, const CafField& field);
std::vector<std::string> split_values(std::string_view text, bool multi);
Status check_custom_name(std::string_view name);

Json report(const CafChunks& file);

}  // namespace kolo::caf
