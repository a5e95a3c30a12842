// Reading an admitted settings projection: member lookup, member walks, entry
// paths and the message forms the validation stages share.
#pragma once

#include "profile_import/profile_settings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolo::profile_import {

// ASCII text as UTF-16.
std::u16string u16(std::string_view ascii);

struct SettingsTree {
  std::span<const ProfileSettingsEntry> entries;
  const ProfileSchemaLimits& limits;

  const ProfileSettingsEntry& operator[](size_t i) const { return entries[i]; }
  std::u16string_view key(size_t i) const { return view(entries[i].key); }
  std::u16string_view text(size_t i) const { return view(entries[i].text); }
  std::u16string_view normalised_text(size_t i) const { return view(entries[i].normalised_text); }
  std::u16string_view detail(size_t i) const { return view(entries[i].detail_text); }
  uint32_t kind(size_t i) const { return entries[i].kind; }

  // The first direct member of the root with this name.
  std::optional<size_t> find(std::string_view name) const;

  // Calls visit(child index, position) for each direct member or element of i.
  template <class Visit>
  void for_each_child(size_t i, Visit&& visit) const {
    size_t position = 0;
    for (size_t c = i + 1; c < entries[i].end; c = static_cast<size_t>(entries[c].end)) {
      visit(c, position++);
    }
  }
  uint64_t child_count(size_t i) const;

  static std::u16string_view view(const kolo_utf16_text& t) { return utf16::view_of(t); }
};

// Message pieces.
std::u16string indexed(std::u16string_view path, uint64_t position);  // path[position]
std::u16string dotted(std::u16string_view a, std::u16string_view b);   // a.b

// Empty when the entry has the kind; else path + " must be " + the kind's name.
std::u16string kind_rule(const SettingsTree& tree, size_t i, std::u16string_view path,
                         uint32_t kind);

// Empty text after trimming Unicode white space.
bool blank(std::u16string_view text);

// The twelve colour members, in the order they are checked.
std::span<const std::string_view> colour_members();

// Each stage yields the first message it finds, or an empty text.
using Stage = std::u16string (*)(const SettingsTree&);

std::u16string unknown_members(const SettingsTree& tree);      // stage 0
std::u16string switches(const SettingsTree& tree);             // stage 1
std::u16string colours(const SettingsTree& tree);              // stage 2
std::u16string enumerated_texts(const SettingsTree& tree);     // stage 3
std::u16string theme_groups(const SettingsTree& tree);         // stage 4
std::u16string presets_and_roles(const SettingsTree& tree);    // stage 5
std::u16string numbers(const SettingsTree& tree);              // stage 6
std::u16string normalised_texts(const SettingsTree& tree);     // stage 7
std::u16string shortcuts(const SettingsTree& tree);            // stage 8
std::u16string text_lists(const SettingsTree& tree);           // stage 9
std::u16string number_lists(const SettingsTree& tree);         // stage 10
std::u16string filler_playlists(const SettingsTree& tree);     // stage 11

}  // namespace kolo::profile_import
