#include "container/report_keys.h"

#include <string>
#include <utility>

namespace kolo::container {

void remove_swapping_last(json::Value& object, std::string_view key) {
  if (!object.is_object() || !object.contains(key)) return;
  json::Value out = json::Value::object();
  auto last = std::prev(object.end());
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == key) {
      if (it != last) out[last.key()] = *last;
    } else if (it != last) {
      out[it.key()] = *it;
    }
  }
  object = std::move(out);
}

void mark_report_read_only(json::Value& report) {
  report["writableFields"] = json::Value::array();
  report["multiWritableFields"] = json::Value::array();
  report["customWritable"] = false;
  report["lyricsWritable"] = false;
  report["chaptersWritable"] = false;
  if (report.contains("artwork") && report["artwork"].is_array()) {
    for (auto& element : report["artwork"]) element["readOnly"] = true;
  }
}

bool unchanged(const json::Value& report, std::string_view key, const json::Value& value) {
  const std::string name(key);
  return json::exact_equal(value, report.contains(name) ? report[name] : json::Value(nullptr));
}

}  // namespace kolo::container
