#include "index/manifest.h"

#include "index/admission.h"
#include "index/text_rules.h"
#include "json/json.h"

namespace kolo::index {

std::string compose_manifest(const std::vector<std::string>& roots, const BuildStats& stats,
                             uint64_t created_unix) {
  std::string list;
  for (size_t i = 0; i < roots.size(); ++i) {
    if (i) list += ", ";
    list += json::quote(roots[i]);
  }
  std::string out = "{\n";
  auto member = [&out](std::string_view name, const std::string& value, bool last = false) {
    out.append("  \"").append(name).append("\": ").append(value).append(last ? "\n" : ",\n");
  };
  member("schema", "\"kolo.fst-index.v1\"");
  member("companionPolicy", "\"unicode17-nfd-simple-unique-v1\"");
  member("zipMemberLimits", "{\"audioBytes\": 268435456, \"graphicsBytes\": 67108864}");
  member("mediaRoot", json::quote(roots.empty() ? std::string() : roots[0]));
  member("mediaRoots", "[" + list + "]");
  member("tracks", std::to_string(stats.tracks));
  member("keys", std::to_string(stats.keys));
  member("indexBytes", std::to_string(stats.index_bytes));
  member("scanMs", fixed(stats.scan_ms, 6));
  member("buildMs", fixed(stats.build_ms, 6));
  member("createdUnix", std::to_string(created_unix), true);
  out += "}\n";
  return out;
}

namespace {

bool depth_ok(const kolo::json::Value& value, int depth) {
  if (depth > 32) return false;
  if (value.is_array() || value.is_object()) {
    for (const auto& item : value) {
      if (!depth_ok(item, depth + 1)) return false;
    }
  }
  return true;
}

bool blank(const std::string& text) {
  return text.find_first_not_of("\t\n\v\f\r ") == std::string::npos;
}

}  // namespace

Result<ManifestView> read_manifest(const std::string& text, std::string_view path) {
  const std::string where = lossy_utf8(path) + ": ";
  if (blank(text)) return Error{where + "the manifest is empty"};
  kolo::json::Value value;
  try {
    value = kolo::json::Value::parse(text);
  } catch (const kolo::json::Value::parse_error& e) {
    return Error{where + "the manifest is not valid JSON (byte " + std::to_string(e.byte) + ")"};
  } catch (const std::exception&) {
    return Error{where + "the manifest is not valid JSON"};
  }
  if (!depth_ok(value, 0)) return admission_exceeded();
  ManifestView view;
  const kolo::json::Value* root = nullptr;
  if (value.is_object()) {
    auto it = value.find("mediaRoot");
    if (it != value.end()) root = &*it;
  }
  if (!root || !root->is_string() || blank(root->get_ref<const std::string&>())) {
    return Error{"missing mediaRoot in manifest"};
  }
  view.media_root = root->get<std::string>();
  KOLO_TRY(check_text_field(view.media_root));
  if (auto it = value.find("schema"); it != value.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>() != kIndexSchema) {
      return Error{"invalid index schema"};
    }
  }
  if (auto it = value.find("tracks"); it != value.end()) {
    if (!it->is_number_unsigned() || it->get<uint64_t>() > 500000) {
      return Error{"invalid manifest track count"};
    }
    view.tracks = it->get<uint64_t>();
  }
  if (auto it = value.find("keys"); it != value.end()) {
    view.has_keys = true;
    if (it->is_number_unsigned()) view.keys = it->get<uint64_t>();
  }
  return view;
}

}  // namespace kolo::index
