// Builds settings projections from a small tree description.
#pragma once

#include "profile_import/profile_settings.h"

#include <string>
#include <vector>

namespace profile_fixture {

struct Node {
  std::u16string key;
  uint32_t kind = KOLO_SETTING_NULL;
  double number = 0, normalised = 0;
  std::u16string text, normalised_text, detail;
  uint8_t flags = 0;
  std::vector<Node> children;
};

inline Node make(std::u16string key, uint32_t kind) {
  Node n;
  n.key = std::move(key);
  n.kind = kind;
  return n;
}
inline Node boolean(std::u16string key) { return make(std::move(key), KOLO_SETTING_BOOL); }
inline Node num(std::u16string key, double v, std::u16string detail = u"") {
  Node n = make(std::move(key), KOLO_SETTING_NUMBER);
  n.number = v;
  n.detail = std::move(detail);
  return n;
}
// A number whose range the host owns, with the host's normalised value.
inline Node host_num(std::u16string key, double v, double normalised, std::u16string detail = u"") {
  Node n = num(std::move(key), v, std::move(detail));
  n.normalised = normalised;
  n.flags = KOLO_SETTING_NORMALISED;
  return n;
}
inline Node txt(std::u16string key, std::u16string text, uint8_t flags = 0) {
  Node n = make(std::move(key), KOLO_SETTING_TEXT);
  n.text = std::move(text);
  n.flags = flags;
  return n;
}
inline Node obj(std::u16string key, std::vector<Node> children) {
  Node n = make(std::move(key), KOLO_SETTING_OBJECT);
  n.children = std::move(children);
  return n;
}
inline Node list(std::u16string key, std::vector<Node> children) {
  Node n = make(std::move(key), KOLO_SETTING_LIST);
  n.children = std::move(children);
  return n;
}

inline kolo_utf16_text text_of(const std::u16string& s) { return {s.data(), s.size()}; }

inline void flatten(const Node& n, std::vector<ProfileSettingsEntry>& out) {
  const size_t index = out.size();
  out.push_back({text_of(n.key), text_of(n.text), text_of(n.normalised_text), text_of(n.detail),
                 n.number, n.normalised, 0, n.kind, n.flags, {}});
  for (const auto& c : n.children) flatten(c, out);
  out[index].end = out.size();
}

constexpr ProfileSchemaLimits kLimits{5, 512, 10000, 80, 20, 100, 50000, 12};

struct Outcome {
  bool admitted = false;
  std::u16string message;
};

inline Outcome project(const std::vector<ProfileSettingsEntry>& entries,
                       const std::u16string& prefix = u"settings", uint32_t stage = 12) {
  ProfileSchemaLimits limits = kLimits;
  limits.stage = stage;
  const kolo_utf16_text prefix_view = text_of(prefix);
  kolo_utf16_text message{nullptr, 999};
  ProfileImportResult* record =
      kolo_profile_import_project(entries.data(), entries.size(), &limits, &prefix_view, &message);
  Outcome out;
  if (!record) return out;
  out.admitted = true;
  out.message = std::u16string(message.units, message.count);
  kolo_profile_import_free(record);
  return out;
}

// The message for a settings object holding `members`.
inline std::u16string check(std::vector<Node> members, uint32_t stage = 12,
                            const std::u16string& prefix = u"settings") {
  const Node root = obj(u"", std::move(members));
  std::vector<ProfileSettingsEntry> entries;
  flatten(root, entries);
  auto outcome = project(entries, prefix, stage);
  return outcome.admitted ? outcome.message : u"<refused>";
}

inline std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

}  // namespace profile_fixture
