// ASF fields, report and editing over the Header Object model.
#pragma once

#include "asf/asf_object.h"
#include "media/value_rules.h"

namespace kolo::asf {

using media::Json;

struct FieldRow {
  std::string_view field;
  std::string_view name;  // the ASF attribute name
  bool multi;
  bool numeric;
};

std::span<const FieldRow> field_map();

Result<Json> edit(const media::CallerStream& stream, const Json* edits);
Result<Json> report(const AsfHeader& header);

std::vector<AsfAttribute> flatten_attributes(const std::vector<AsfObject>& objects);
Result<std::vector<std::string>> native_field_values(const std::vector<AsfObject>& objects, std::string_view name,
                                                     bool numeric);
bool is_reserved_name(std::string_view name);
Status set_attribute_values(AsfHeader& header, std::string_view name, const std::vector<std::string>& values);
Result<AsfAttribute> encode_attribute(std::string_view name, uint16_t value_type, ByteSpan value, AsfStorage storage);
bool objects_equal(const std::vector<AsfObject>& a, const std::vector<AsfObject>& b);

}  // namespace kolo::asf
