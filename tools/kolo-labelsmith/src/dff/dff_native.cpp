#include "dff/dff_native.h"

#include "container/byte_io.h"

#include <algorithm>
#include <utility>

namespace kolo::dff {
namespace {

using media::fail;

constexpr const char* kNeedsOneAscii =
    "DFF native title/artist needs one ASCII value; explicitly preserve or remove native text before using Unicode/lists";

constexpr std::pair<std::string_view, std::string_view> kPairs[] = {{"title", "DITI"}, {"artist", "DIAR"}};

Json member(const Json& view, const char* group, std::string_view name) {
  if (!view.contains(group) || !view[group].is_object()) return nullptr;
  return view[group].value(std::string(name), Json(nullptr));
}

bool printable_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

using Wanted = std::vector<std::pair<std::string, std::string>>;

Result<Wanted> wanted_texts(const DffLayout& layout, const Json& report, const Json& edited, bool explicit_policy) {
  Wanted wanted;
  for (const auto& [name, id] : kPairs) {
    const Json fields = member(edited, "fields", name), multiple = member(edited, "multiple", name);
    if (!explicit_policy && json::exact_equal(member(report, "fields", name), fields) &&
        json::exact_equal(member(report, "multiple", name), multiple)) {
      continue;
    }
    if (!fields.is_string() || !multiple.is_array() || multiple.size() > 1) return fail(kNeedsOneAscii);
    const std::string text = fields.get<std::string>();
    if (!printable_ascii(text)) return fail(kNeedsOneAscii);
    if (layout.native_text.value(std::string(name), Json(nullptr)) == Json(text)) continue;
    wanted.emplace_back(name, text);
  }
  return wanted;
}

std::string_view field_of(std::string_view id) { return id == "DITI" ? "title" : id == "DIAR" ? "artist" : ""; }

}  // namespace

void append_native_chunk(Bytes& buffer, std::string_view id, std::string_view text) {
  if (text.empty()) return;
  Bytes payload;
  container::put_be(payload, text.size(), 4);
  payload.insert(payload.end(), text.begin(), text.end());
  container::append(buffer, encode_chunk(id, payload));
}

Result<std::optional<DffNativeRewrite>> native_text(const media::CallerStream& stream, const DffLayout& layout,
                                                    const Json& report, const Json& edited_view,
                                                    std::string_view policy, bool explicit_policy) {
  const std::optional<DffNativeRewrite> nothing;
  if (!layout.native_container || policy == "preserve") return nothing;
  const bool remove = policy == "remove";
  if (remove && layout.native_text.empty()) return nothing;
  Wanted wanted;
  if (!remove) {
    auto found = wanted_texts(layout, report, edited_view, explicit_policy);
    if (!found) return found.failure();
    wanted = std::move(*found);
    if (wanted.empty()) return nothing;
  }

  const DffChunk& container = *layout.native_container;
  auto payload = read_chunk_payload(stream, container.position, container.size);
  if (!payload) return payload.failure();
  const Bytes& old = *payload;
  Bytes fresh;
  for (size_t p = 0; p < old.size();) {
    if (old.size() - p < 12) return fail("Invalid DFF chunk header/extent");
    const uint64_t size = container::be(old, p + 4, 8);
    if (size > old.size() - p - 12 || size + (size & 1) > old.size() - p - 12) {
      return fail("Invalid DFF chunk header/extent");
    }
    const size_t span = static_cast<size_t>(size + (size & 1) + 12);
    const std::string_view id(reinterpret_cast<const char*>(old.data() + p), 4);
    const std::string_view field = field_of(id);
    auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == field; });
    if (!field.empty() && remove) {
      // dropped
    } else if (!field.empty() && it != wanted.end()) {
      append_native_chunk(fresh, id, it->second);
      wanted.erase(it);
    } else {
      fresh.insert(fresh.end(), old.begin() + static_cast<std::ptrdiff_t>(p),
                   old.begin() + static_cast<std::ptrdiff_t>(p + span));
    }
    p += span;
  }
  for (const auto& [name, text] : wanted) append_native_chunk(fresh, name == "title" ? "DITI" : "DIAR", text);
  if (fresh == old) return nothing;
  DffNativeRewrite rewrite;
  if (!fresh.empty()) rewrite.bytes = encode_chunk(container.id_text(), fresh);
  rewrite.position = container.position;
  rewrite.old_length = container.span();
  return std::optional<DffNativeRewrite>(std::move(rewrite));
}

}  // namespace kolo::dff
