#include "chapters/frame_records.h"

#include "chapters/chapter_frames.h"

namespace kolo::chapters {

json::Value frame_records(std::span<const lib::Id3Frame> frames, unsigned version, size_t max_count) {
  json::Value out = json::Value::array();
  for (size_t i = 0; i < frames.size() && out.size() < max_count; ++i) {
    const auto& frame = frames[i];
    if (frame.id != "CHAP" && frame.id != "CTOC") continue;
    auto record = parse_frames(frame, static_cast<uint32_t>(i), version);
    if (record) {
      out.push_back(std::move(*record));
      continue;
    }
    json::Value placeholder = json::Value::object();
    placeholder["sourceIndex"] = i;
    placeholder["kind"] = frame.id == "CHAP" ? "chapter" : "toc";
    placeholder["readOnly"] = true;
    placeholder["reason"] = record.error();
    out.push_back(std::move(placeholder));
  }
  return out;
}

}  // namespace kolo::chapters
