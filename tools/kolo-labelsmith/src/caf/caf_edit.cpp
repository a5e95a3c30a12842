#include "caf/caf_edit.h"

#include "container/byte_io.h"
#include "native/utf8.h"
#include "stream/staged_rewrite.h"

#include <algorithm>
#include <utility>

namespace kolo::caf {
namespace {

using media::fail;

constexpr uint64_t kMaxBody = 16777204;

Status check_document(const Json& edits) {
  if (!edits.is_object()) return fail("Edits must be an object");
  for (const auto& [name, value] : edits.items()) {
    if (!find_field(name) && name != "__values" && name != "__custom" && name != "__artwork") {
      return fail("Unknown CAF edit field");
    }
  }
  if (edits.contains("__artwork") && edits["__artwork"] != Json::array()) {
    return fail("CAF has no standard embedded-picture field");
  }
  for (const char* member : {"__values", "__custom"}) {
    if (edits.contains(member) && !edits[member].is_object()) return fail(std::string(member) + " must be an object");
  }
  if (edits.contains("__values")) {
    for (const auto& [name, value] : edits["__values"].items()) {
      const CafField* f = find_field(name);
      if (!f || !f->multi) return fail("Unknown CAF multiple-value field");
    }
  }
  return {};
}

bool key_is(const CafEntry& e, std::string_view key) { return native::utf8_valid(e.key) && e.key == key; }

// The first entry whose key is valid UTF-8 and byte-equal to `key`.
template <class Info>
auto* find_entry(Info& info, std::string_view key) {
  auto it = std::find_if(info.entries.begin(), info.entries.end(), [&](const CafEntry& e) { return key_is(e, key); });
  return it == info.entries.end() ? nullptr : &*it;
}

Status apply_fields(const CafChunks& file, CafInfo& info, const Json& edits, const Json& before) {
  for (const auto& f : fields()) {
    const std::string name(f.name);
    std::vector<std::string> requested;
    bool through_values = false;
    if (edits.contains("__values") && edits["__values"].contains(name)) {
      auto parsed = media::parse_values(edits["__values"][name]);
      if (!parsed) return parsed.failure();
      requested = std::move(*parsed);
      through_values = true;
    } else if (edits.contains(name)) {
      const Json& value = edits[name];
      if (!value.is_string()) return fail("CAF fields must be strings");
      const auto& text = value.get_ref<const std::string&>();
      if (text.size() > 65536 || text.find('\0') != std::string::npos) return fail("Invalid CAF field");
      if (value == before["fields"][name]) continue;
      if (!text.empty()) requested.push_back(text);
    } else {
      continue;
    }
    auto current = current_values(file, f);
    if (!current) return current.failure();
    const auto existing = matching_entries(info.entries, f);
    if (*current == requested && !(through_values && requested.empty() && !existing.empty())) continue;
    if (file.read_only) return fail("CAF source is read only");
    std::string text;
    if (f.multi) {
      auto joined = join_values(requested);
      if (!joined) return joined.failure();
      text = std::move(*joined);
    } else if (!requested.empty()) {
      text = requested[0];
    }
    const std::string key = existing.empty() ? std::string(f.key) : existing[0]->key;
    set_entry(info, key, text);
  }
  return {};
}

Status apply_custom(const CafChunks& file, CafInfo& info, const Json& custom) {
  if (custom.size() > 128) return fail("At most 128 CAF custom edits");
  for (const auto& [name, value] : custom.items()) {
    if (auto s = check_custom_name(name); !s) return s;
    auto requested = media::parse_values(value);
    if (!requested) return requested.failure();
    const CafEntry* existing = find_entry(std::as_const(info), name);
    std::string current_text;
    if (existing) {
      auto decoded = decode_utf8(existing->value);
      if (!decoded) return decoded.failure();
      current_text = std::move(*decoded);
    }
    const auto current = split_values(current_text, true);
    if (current == *requested && (!requested->empty() || !existing)) continue;
    if (auto s = media::parse_values(Json(current)); !s) return s.failure();
    if (file.read_only) return fail("CAF source is read only");
    auto joined = join_values(*requested);
    if (!joined) return joined.failure();
    set_entry(info, name, *joined);
  }
  return {};
}

Result<container::ByteBuffer> encode_chunk(const CafInfo& info) {
  if (info.entries.size() > 65536) return fail("CAF Information count exceeds bounds");
  container::ByteBuffer body;
  container::put_be(body, info.entries.size(), 4);
  for (const auto& e : info.entries) {
    body.insert(body.end(), e.key.begin(), e.key.end());
    body.push_back(0);
    body.insert(body.end(), e.value.begin(), e.value.end());
    body.push_back(0);
  }
  body.insert(body.end(), info.tail.begin(), info.tail.end());
  if (body.size() > kMaxBody) return fail("CAF Information exceeds 16 MiB");
  container::ByteBuffer chunk{'i', 'n', 'f', 'o'};
  container::put_be(chunk, body.size(), 8);
  container::append(chunk, body);
  return chunk;
}

}  // namespace

Result<std::string> join_values(const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].find(',') != std::string::npos) {
      return fail("CAF list values cannot contain commas; commas separate native values");
    }
    if (i) out.push_back(',');
    out += values[i];
  }
  return out;
}

void set_entry(CafInfo& info, std::string_view key, std::string_view text) {
  if (text.empty()) {
    std::erase_if(info.entries, [&](const CafEntry& e) { return key_is(e, key); });
  } else if (CafEntry* entry = find_entry(info, key)) {
    entry->value = std::string(text);
  } else {
    info.entries.push_back({std::string(key), std::string(text)});
  }
}

Result<Json> edit(const media::CallerStream& stream, const Json* edits) {
  auto file = read_chunks(stream);
  if (!file) return file.failure();
  if (!edits) return report(*file);
  if (auto s = check_document(*edits); !s) return s.failure();
  const Json before = report(*file);
  CafInfo info = file->info;
  if (auto s = apply_fields(*file, info, *edits, before); !s) return s.failure();
  if (edits->contains("__custom")) {
    if (auto s = apply_custom(*file, info, (*edits)["__custom"]); !s) return s.failure();
  }
  if (info == file->info) return before;

  auto chunk = encode_chunk(info);
  if (!chunk) return chunk.failure();
  uint64_t offset = 0, old_length = 0;
  if (file->has_info) {
    const CafChunk& old = file->chunks[file->info_index];
    offset = old.offset;
    old_length = old.size + 12;
  } else {
    for (const auto& c : file->chunks) {
      if (std::string_view(c.type.data(), 4) == "data") {
        offset = c.offset;
        break;
      }
    }
  }
  if (auto s = media::write_staged_spans(stream, offset, old_length, *chunk); !s) return s.failure();
  auto reread = read_chunks(stream);
  if (!reread) return reread.failure();
  if (!(reread->info == info)) return fail("Complete CAF metadata readback failed");
  return report(*reread);
}

}  // namespace kolo::caf
