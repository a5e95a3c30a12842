// Stages for single values: known members, switches, enumerated texts,
// presets and colour roles, numbers and host-normalised texts.
#include "profile_import/settings_tree.h"

#include <algorithm>
#include <cmath>

namespace kolo::profile_import {
namespace {

constexpr std::string_view kSwitches[] = {
    "fullMediaRefreshAtStartup", "skipStartupMediaIndex", "showAreaLabels",
    "functionKeyHotbarVisibleAtStartup", "showRemainingTime", "quitProtectionEnabled",
    "showProfileChooserAtStartup", "moveSingerToBottomWhenLive", "queueRemovesLoadedSongs",
    "safetyMode", "proMode", "autoOpenSongPickerAfterSingerAdd", "closeSongPickerAfterQueue",
    "titleCaseSingerNames", "crossfadeEnabled", "equalizerProfilesPersist",
    "equalizerResetOnProfileChange", "equalizerBandsLocked", "equalizerAppliesToFiller",
    "fillerDeckAEqualizerVisible", "fillerDeckBEqualizerVisible", "statisticsPersistenceEnabled",
    "statisticsSaveSingers", "statisticsSaveSongs", "statisticsSaveArtists", "diagnosticsEnabled",
    "diagnosticCrashDumpsEnabled", "diagnosticCapabilitiesAtStartup", "debuggingMode",
    "remoteQueueServerEnabled", "audienceMarqueeEnabled", "audienceMarqueeAtTop", "fillerShuffle",
    "fillerAutoTransitionEnabled", "fillerDeckAAutoFadeEnabled", "fillerDeckBAutoFadeEnabled",
    "showFillerDeckEqualizer"};

struct EnumeratedRow {
  std::string_view member, words;
};
constexpr EnumeratedRow kEnumerated[] = {
    {"appearanceMode", "dark, light, system"},
    {"animationMode", "long, off, quick, standard, subtle"},
    {"operatorWindowOpenMode", "fullscreen, maximized"},
    {"startStopProtection", "confirmation, doubleClick, none"},
    {"singerRotationInsertMode", "alwaysLast, fair, half"},
    {"fillerDeckMode", "dual, single"},
    {"fillerTrackBehavior", "delete, retain"},
    {"commandLabelMode", "both, icon, text"},
    {"toolbarCommandLabelMode", "both, icon, text"},
    {"singerCommandLabelMode", "both, icon, text"},
    {"playbackCommandLabelMode", "both, icon, text"},
    {"fillerCommandLabelMode", "both, icon, text"},
    {"libraryCommandLabelMode", "both, icon, text"},
};

constexpr std::string_view kPresets[] = {"skinPreset", "themeBasePreset", "chromePreset",
                                         "chromeTrim", "chromeTexture"};
constexpr std::string_view kNormalisedTexts[] = {"audienceMarqueeDirection",
                                                 "audienceProgressBarPosition", "fillerMode",
                                                 "fillerPlaylistName", "fillerCrossfaderCurve"};

enum class Range { Host, Fixed, WordLimit };
struct NumberRow {
  std::string_view member;
  bool whole;
  Range range;
  double minimum = 0, maximum = 0;
  std::string_view bounds = {};  // the fixed range as messages write it
};
constexpr NumberRow kNumbers[] = {
    {"chromeThickness", false, Range::Fixed, 1, 5, "1-5"},
    {"chromeShading", false, Range::Fixed, 0, 1, "0-1"},
    {"applicationFontSize", true, Range::Host},
    {"interfacePanelControlFontSize", true, Range::Host},
    {"interfaceCompactControlFontSize", true, Range::Host},
    {"interfaceControlHeight", true, Range::Host},
    {"interfaceControlWidthScale", false, Range::Host},
    {"dialogScreenIndex", true, Range::Fixed, -1, 64},
    {"jogSeconds", true, Range::Host},
    {"karaokeSkipSeconds", true, Range::Fixed, 0, 10},
    {"appVolume", false, Range::Fixed, 0, 1, "0-1"},
    {"musicVolume", false, Range::Fixed, 0, 1, "0-1"},
    {"masterVolumeAtStartup", false, Range::Fixed, 0, 1, "0-1"},
    {"fillerVolume", false, Range::Fixed, 0, 1, "0-1"},
    {"fillerDeckAGain", false, Range::Fixed, 0, 1, "0-1"},
    {"fillerDeckBGain", false, Range::Fixed, 0, 1, "0-1"},
    {"introFadeSeconds", true, Range::Host},
    {"outroFadeSeconds", true, Range::Host},
    {"statisticsSnapshotLimit", true, Range::Host},
    {"commonSearchCacheWordLimit", true, Range::WordLimit},
    {"remoteQueueServerPort", true, Range::Host},
    {"audienceMarqueeSingerCount", true, Range::Host},
    {"audienceMarqueeSpeed", true, Range::Host},
    {"audienceTextShadowStrength", false, Range::Host},
    {"lyricDisplayScale", false, Range::Host},
    {"audienceProgressBarThickness", true, Range::Host},
    {"fillerCrossfader", false, Range::Host},
    {"fillerFadeInSeconds", false, Range::Host},
    {"fillerFadeOutSeconds", false, Range::Host},
    {"fillerAutoTransitionSeconds", false, Range::Host},
};

constexpr std::string_view kColourMembers[] = {
    "accentColor", "playbackGoColor", "playbackNoGoColor", "playbackHotColor",
    "audienceBackgroundColor", "audienceMarqueeBackgroundColor", "audienceMarqueeTextColor",
    "lyricDisplayColor", "operatorLyricsLightBackgroundColor", "operatorLyricsLightTextColor",
    "operatorLyricsDarkBackgroundColor", "audienceProgressBarColor"};
constexpr std::string_view kStructuredMembers[] = {
    "customSkinColors", "themeEffects", "themeComponentMetrics", "hotkeys", "fillerPlaylists",
    "mediaFolders", "activeMediaFolders", "equalizerGains", "fillerDeckAEqualizerGains",
    "fillerDeckBEqualizerGains", "audienceTextFields", "audienceTextFieldFontSizes",
    "audienceTextFieldXPositions", "audienceTextFieldYPositions", "audienceTextColors",
    "audienceTextBackgroundColors", "audienceTextBorderColors", "fillerTracks"};

template <class Range, class Name>
bool listed(const Range& names, std::u16string_view key, Name name_of) {
  return std::any_of(std::begin(names), std::end(names),
                     [&](const auto& row) { return u16(name_of(row)) == key; });
}
constexpr auto same = [](std::string_view n) { return n; };

bool known_member(std::u16string_view key) {
  return listed(kSwitches, key, same) ||
         listed(kEnumerated, key, [](const EnumeratedRow& r) { return r.member; }) ||
         listed(kPresets, key, same) || listed(kNormalisedTexts, key, same) ||
         listed(kNumbers, key, [](const NumberRow& r) { return r.member; }) ||
         listed(kColourMembers, key, same) || listed(kStructuredMembers, key, same);
}

std::u16string unsupported_value(std::u16string_view path, std::u16string_view value) {
  return std::u16string(path) + u" has an unsupported value '" + std::u16string(value) + u"'";
}

std::u16string expected_one_of(std::u16string_view words) {
  return u" (expected one of: " + std::u16string(words) + u")";
}

std::u16string outside(std::u16string_view path, std::u16string_view detail) {
  return std::u16string(path) + u" is outside the supported range (got " + std::u16string(detail) +
         u")";
}

std::u16string check_number(const SettingsTree& tree, size_t i, const NumberRow& row) {
  const auto path = tree.key(i);
  const double value = tree[i].number;
  const std::u16string kind_message =
      std::u16string(path) + (row.whole ? u" must be a whole number" : u" must be a number");
  if (tree.kind(i) != KOLO_SETTING_NUMBER || !std::isfinite(value)) return kind_message;
  if (row.whole && (value < -2147483648.0 || value > 2147483647.0 || value != std::trunc(value))) {
    return kind_message;
  }
  if (row.range == Range::Host) {
    const double tolerance = row.whole ? 0.5 : 0.0001;
    const double difference = std::fabs(value - tree[i].normalised_number);
    if (!(tree[i].flags & KOLO_SETTING_NORMALISED) || !(difference < tolerance)) {
      return outside(path, tree.detail(i));
    }
    return {};
  }
  double minimum = row.minimum, maximum = row.maximum;
  if (row.range == Range::WordLimit) {
    minimum = tree.limits.word_limit_minimum;
    maximum = tree.limits.word_limit_maximum;
  }
  if (value >= minimum && value <= maximum) return {};
  if (row.whole) return outside(path, tree.detail(i));
  return std::u16string(path) + u" is outside " + u16(row.bounds) + u" (got " +
         std::u16string(tree.detail(i)) + u")";
}

}  // namespace

std::u16string unknown_members(const SettingsTree& tree) {
  std::u16string message;
  tree.for_each_child(0, [&](size_t c, size_t) {
    if (message.empty() && !known_member(tree.key(c))) {
      message = u"unknown preference '" + std::u16string(tree.key(c)) + u"'";
    }
  });
  return message;
}

std::u16string switches(const SettingsTree& tree) {
  std::u16string message;
  tree.for_each_child(0, [&](size_t c, size_t) {
    if (message.empty() && tree.kind(c) != KOLO_SETTING_BOOL && listed(kSwitches, tree.key(c), same)) {
      message = std::u16string(tree.key(c)) + u" must be true or false";
    }
  });
  return message;
}

std::u16string enumerated_texts(const SettingsTree& tree) {
  for (const auto& row : kEnumerated) {
    auto i = tree.find(row.member);
    if (!i) continue;
    const auto path = tree.key(*i);
    if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_TEXT); !m.empty()) return m;
    const std::u16string words = u16(row.words);
    bool matched = false;
    for (std::u16string_view rest = words; !rest.empty() && !matched;) {
      const size_t comma = rest.find(u", ");
      matched = rest.substr(0, comma) == tree.text(*i);
      rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 2);
    }
    if (!matched) return unsupported_value(path, tree.text(*i)) + expected_one_of(words);
  }
  return {};
}

std::u16string presets_and_roles(const SettingsTree& tree) {
  for (auto member : kPresets) {
    auto i = tree.find(member);
    if (!i) continue;
    const auto path = tree.key(*i);
    if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_TEXT); !m.empty()) return m;
    if (tree[*i].flags & KOLO_SETTING_KNOWN_VALUE) continue;
    std::u16string message = unsupported_value(path, tree.text(*i));
    if (member.starts_with("chrome")) message += expected_one_of(tree.detail(*i));
    return message;
  }
  auto roles = tree.find("customSkinColors");
  if (!roles) return {};
  const auto path = tree.key(*roles);
  if (auto m = kind_rule(tree, *roles, path, KOLO_SETTING_OBJECT); !m.empty()) return m;
  std::u16string message;
  tree.for_each_child(*roles, [&](size_t c, size_t) {
    if (message.empty() && !(tree[c].flags & KOLO_SETTING_KNOWN_VALUE)) {
      message = dotted(path, tree.key(c)) + u" is unknown";
    }
  });
  return message;
}

std::u16string numbers(const SettingsTree& tree) {
  for (const auto& row : kNumbers) {
    auto i = tree.find(row.member);
    if (!i) continue;
    if (auto m = check_number(tree, *i, row); !m.empty()) return m;
  }
  return {};
}

std::u16string normalised_texts(const SettingsTree& tree) {
  for (auto member : kNormalisedTexts) {
    auto i = tree.find(member);
    if (!i) continue;
    const auto path = tree.key(*i);
    if (auto m = kind_rule(tree, *i, path, KOLO_SETTING_TEXT); !m.empty()) return m;
    const auto value = tree.text(*i);
    if (member == "fillerPlaylistName") {
      if (blank(value) || value.size() > static_cast<uint64_t>(std::max(tree.limits.playlist_name_length, 0))) {
        return std::u16string(path) + u" is invalid";
      }
    } else if (!(tree[*i].flags & KOLO_SETTING_NORMALISED) || value != tree.normalised_text(*i)) {
      return unsupported_value(path, value);
    }
  }
  return {};
}

std::span<const std::string_view> colour_members() { return kColourMembers; }

}  // namespace kolo::profile_import
