// Stages for colours, theme groups, shortcuts, lists and filler playlists.
#include "profile_import/settings_tree.h"

#include <cmath>

namespace kolo::profile_import {
namespace {

constexpr std::u16string_view kInvalidColour = u"Profile file has an invalid color: ";
constexpr std::u16string_view kInvalidColourList = u"Profile file has an invalid color list: ";
constexpr std::string_view kColourLists[] = {"audienceTextColors", "audienceTextBackgroundColors",
                                             "audienceTextBorderColors"};

std::u16string_view without_final_line_feed(std::u16string_view text) {
  if (!text.empty() && text.back() == u'\n') text.remove_suffix(1);
  return text;
}

bool is_hex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool is_colour(const SettingsTree& tree, size_t i) {
  if (tree.kind(i) != KOLO_SETTING_TEXT) return false;
  const auto text = without_final_line_feed(tree.text(i));
  if (text.size() != 7 || text[0] != u'#') return false;
  for (size_t k = 1; k < 7; ++k) {
    if (!is_hex(text[k])) return false;
  }
  return true;
}

bool is_group_name(std::u16string_view key) {
  key = without_final_line_feed(key);
  if (key.empty() || !is_ascii_letter(key[0])) return false;
  for (char16_t c : key) {
    if (!is_ascii_letter(c) && !(c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

bool too_many(uint64_t count, int64_t limit) { return static_cast<int64_t>(count) > limit; }

std::u16string too_many_items(std::u16string_view path) {
  return std::u16string(path) + u" has too many items";
}

// The first child (member or element) for which `check` yields a message.
template <class Check>
std::u16string first_message(const SettingsTree& tree, size_t i, Check&& check) {
  std::u16string message;
  tree.for_each_child(i, [&](size_t c, size_t position) {
    if (message.empty()) message = check(c, position);
  });
  return message;
}

std::u16string number_list(const SettingsTree& tree, std::string_view member, int64_t limit) {
  auto i = tree.find(member);
  if (!i) return {};
  const auto path = tree.key(*i);
  if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_LIST); !m.empty()) return m;
  if (too_many(tree.child_count(*i), limit)) return too_many_items(path);
  return first_message(tree, *i, [&](size_t c, size_t position) -> std::u16string {
    const std::u16string item = indexed(path, position);
    if (tree.kind(c) != KOLO_SETTING_NUMBER) return item + u" must be a number";
    const double value = tree[c].number;
    if (!std::isfinite(value) || !(tree[c].flags & KOLO_SETTING_NORMALISED) ||
        !(std::fabs(value - tree[c].normalised_number) < 0.0001)) {
      return item + u" is outside the supported range (got " + std::u16string(tree.detail(c)) + u")";
    }
    return {};
  });
}

struct TextListRow {
  std::string_view member;
  int64_t (*most_items)(const ProfileSchemaLimits&);
  int64_t (*longest_item)(const ProfileSchemaLimits&);
  bool empty_allowed;
};
constexpr TextListRow kTextLists[] = {
    {"mediaFolders", [](const ProfileSchemaLimits&) -> int64_t { return 64; },
     [](const ProfileSchemaLimits&) -> int64_t { return 4096; }, false},
    {"activeMediaFolders", [](const ProfileSchemaLimits&) -> int64_t { return 64; },
     [](const ProfileSchemaLimits&) -> int64_t { return 4096; }, false},
    {"audienceTextFields", [](const ProfileSchemaLimits& l) -> int64_t { return l.text_line_limit; },
     [](const ProfileSchemaLimits& l) -> int64_t { return l.text_line_length; }, true},
    {"fillerTracks", [](const ProfileSchemaLimits& l) -> int64_t { return l.track_limit; },
     [](const ProfileSchemaLimits&) -> int64_t { return 4096; }, false},
};

struct ReservedShortcut {
  std::u16string_view action, shortcut;
};
constexpr ReservedShortcut kReserved[] = {
    {u"showQueueTab", u"Ctrl+Q"},   {u"showQueueTab", u"Meta+Q"},   {u"showFillerDialog", u"F7"},
    {u"showHistoryTab", u"Ctrl+H"}, {u"showHistoryTab", u"Meta+H"}, {u"showLibraryDialog", u"F9"},
};

constexpr uint64_t kMaxPlaylists = 100;
constexpr uint64_t kMaxPlaylistName = 80;
constexpr uint64_t kMaxTrackPath = 4096;

}  // namespace

std::u16string colours(const SettingsTree& tree) {
  for (auto member : colour_members()) {
    auto i = tree.find(member);
    if (i && !is_colour(tree, *i)) return std::u16string(kInvalidColour) + std::u16string(tree.key(*i));
  }
  if (auto roles = tree.find("customSkinColors"); roles && tree.kind(*roles) == KOLO_SETTING_OBJECT) {
    auto m = first_message(tree, *roles, [&](size_t c, size_t) -> std::u16string {
      if (is_colour(tree, c)) return {};
      return std::u16string(kInvalidColour) + dotted(tree.key(*roles), tree.key(c));
    });
    if (!m.empty()) return m;
  }
  for (auto member : kColourLists) {
    auto i = tree.find(member);
    if (!i) continue;
    const auto path = tree.key(*i);
    if (tree.kind(*i) != KOLO_SETTING_LIST) return std::u16string(kInvalidColourList) + std::u16string(path);
    auto m = first_message(tree, *i, [&](size_t c, size_t position) -> std::u16string {
      if (is_colour(tree, c)) return {};
      return std::u16string(kInvalidColour) + indexed(path, position);
    });
    if (!m.empty()) return m;
  }
  return {};
}

std::u16string theme_groups(const SettingsTree& tree) {
  const std::pair<std::string_view, double> groups[] = {{"themeEffects", 10},
                                                        {"themeComponentMetrics", 256}};
  for (const auto& [member, group_largest] : groups) {
    const double largest = group_largest;
    auto i = tree.find(member);
    if (!i) continue;
    const auto path = tree.key(*i);
    if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_OBJECT); !m.empty()) return m;
    auto m = first_message(tree, *i, [&](size_t group, size_t) -> std::u16string {
      if (!is_group_name(tree.key(group)) || tree.kind(group) != KOLO_SETTING_OBJECT) {
        return std::u16string(path) + u" has an invalid group";
      }
      return first_message(tree, group, [&](size_t p, size_t) -> std::u16string {
        const double v = tree[p].number;
        if (is_group_name(tree.key(p)) && tree.kind(p) == KOLO_SETTING_NUMBER && std::isfinite(v) &&
            v >= 0 && v <= largest) {
          return {};
        }
        return dotted(dotted(path, tree.key(group)), tree.key(p)) + u" is invalid";
      });
    });
    if (!m.empty()) return m;
  }
  return {};
}

std::u16string shortcuts(const SettingsTree& tree) {
  auto i = tree.find("hotkeys");
  if (!i) return {};
  const auto path = tree.key(*i);
  if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_OBJECT); !m.empty()) return m;
  return first_message(tree, *i, [&](size_t c, size_t) -> std::u16string {
    const std::u16string member = dotted(path, tree.key(c));
    if (!(tree[c].flags & KOLO_SETTING_KNOWN_ACTION)) return member + u" is unknown";
    if (auto m = kind_rule(tree, c, member, KOLO_SETTING_TEXT); !m.empty()) return m;
    if (!(tree[c].flags & KOLO_SETTING_KEY_SEQUENCE)) return member + u" is invalid";
    for (const auto& reserved : kReserved) {
      if (tree.key(c) == reserved.action && tree.normalised_text(c) == reserved.shortcut) {
        return member + u" uses a reserved shortcut";
      }
    }
    return {};
  });
}

std::u16string text_lists(const SettingsTree& tree) {
  for (const auto& row : kTextLists) {
    auto i = tree.find(row.member);
    if (!i) continue;
    const auto path = tree.key(*i);
    if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_LIST); !m.empty()) return m;
    if (too_many(tree.child_count(*i), row.most_items(tree.limits))) return too_many_items(path);
    const int64_t longest = row.longest_item(tree.limits);
    auto m = first_message(tree, *i, [&](size_t c, size_t position) -> std::u16string {
      const std::u16string item = indexed(path, position);
      if (tree.kind(c) != KOLO_SETTING_TEXT) return item + u" must be text";
      if (!row.empty_allowed && blank(tree.text(c))) return item + u" cannot be empty";
      if (too_many(tree.text(c).size(), longest)) return item + u" is too long";
      return {};
    });
    if (!m.empty()) return m;
  }
  return {};
}

std::u16string number_lists(const SettingsTree& tree) {
  const int64_t lines = tree.limits.text_line_limit, bands = tree.limits.band_limit;
  for (auto member : {"audienceTextFieldFontSizes", "audienceTextFieldXPositions",
                      "audienceTextFieldYPositions"}) {
    if (auto m = number_list(tree, member, lines); !m.empty()) return m;
  }
  for (auto member : kColourLists) {
    auto i = tree.find(member);
    if (i && tree.kind(*i) == KOLO_SETTING_LIST && too_many(tree.child_count(*i), lines)) {
      return too_many_items(tree.key(*i));
    }
  }
  for (auto member : {"equalizerGains", "fillerDeckAEqualizerGains", "fillerDeckBEqualizerGains"}) {
    if (auto m = number_list(tree, member, bands); !m.empty()) return m;
  }
  return {};
}

std::u16string filler_playlists(const SettingsTree& tree) {
  auto i = tree.find("fillerPlaylists");
  if (!i) return {};
  const auto path = tree.key(*i);
  if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_OBJECT); !m.empty()) return m;
  if (tree.child_count(*i) > kMaxPlaylists) return std::u16string(path) + u" has too many playlists";
  return first_message(tree, *i, [&](size_t list, size_t) -> std::u16string {
    const std::u16string playlist = dotted(path, tree.key(list));
    if (blank(tree.key(list)) || tree.key(list).size() > kMaxPlaylistName) {
      return playlist + u" has an invalid playlist name";
    }
    if (auto m = kind_rule(tree, list, playlist, KOLO_SETTING_LIST); !m.empty()) return m;
    if (too_many(tree.child_count(list), tree.limits.track_limit)) {
      return playlist + u" has too many tracks";
    }
    return first_message(tree, list, [&](size_t track, size_t position) -> std::u16string {
      const auto text = tree.text(track);
      if (tree.kind(track) == KOLO_SETTING_TEXT && !blank(text) && text.size() <= kMaxTrackPath) {
        return {};
      }
      return indexed(playlist, position) + u" is invalid";
    });
  });
}

}  // namespace kolo::profile_import
