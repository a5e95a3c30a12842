// Captures the one reply of a report entry: the report text and a copy of the
// tag bytes, with how often the callback ran.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kolo::testing {

struct TagReply {
  int calls = 0;
  std::string report;
  bool tag_null = false;
  std::vector<uint8_t> tag;

  json::Value json() const { return *json::read_document(report).value; }
  std::string error() const {
    const json::Value v = json();
    return v.contains("error") ? v["error"].get<std::string>() : "";
  }
};

inline void capture_reply(const uint8_t* report, uint64_t report_length, const uint8_t* tag, uint64_t tag_length,
                          void* context) {
  auto* reply = static_cast<TagReply*>(context);
  ++reply->calls;
  reply->report.assign(reinterpret_cast<const char*>(report), report_length);
  reply->tag_null = tag == nullptr;
  reply->tag.assign(tag, tag + tag_length);
}

}  // namespace kolo::testing
