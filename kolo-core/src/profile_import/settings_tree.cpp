#include "profile_import/settings_tree.h"

#include "white_space/white_space.h"

namespace kolo::profile_import {

std::u16string u16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::optional<size_t> SettingsTree::find(std::string_view name) const {
  const std::u16string wanted = u16(name);
  std::optional<size_t> found;
  for_each_child(0, [&](size_t c, size_t) {
    if (!found && key(c) == wanted) found = c;
  });
  return found;
}

uint64_t SettingsTree::child_count(size_t i) const {
  uint64_t n = 0;
  for_each_child(i, [&](size_t, size_t) { ++n; });
  return n;
}

std::u16string indexed(std::u16string_view path, uint64_t position) {
  return std::u16string(path) + u"[" + u16(std::to_string(position)) + u"]";
}

std::u16string dotted(std::u16string_view a, std::u16string_view b) {
  return std::u16string(a) + u"." + std::u16string(b);
}

std::u16string kind_rule(const SettingsTree& tree, size_t i, std::u16string_view path,
                         uint32_t kind) {
  if (tree.kind(i) == kind) return {};
  const char16_t* name = kind == KOLO_SETTING_LIST     ? u"a list"
                         : kind == KOLO_SETTING_OBJECT ? u"an object"
                                                       : u"text";
  return std::u16string(path) + u" must be " + name;
}

bool blank(std::u16string_view text) { return white_space::trim(text).empty(); }

}  // namespace kolo::profile_import
