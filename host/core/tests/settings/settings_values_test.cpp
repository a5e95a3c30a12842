#include "settings/settings_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SettingsValues, Clamps) {
  EXPECT_EQ(kolo_settings_clamp_key_semitones(-7), -6);
  EXPECT_EQ(kolo_settings_clamp_remote_queue_port(0), 1);
  EXPECT_EQ(kolo_settings_clamp_remote_queue_port(70000), 65535);
  EXPECT_EQ(kolo_settings_clamp_application_font_size(30), 26);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_text_shadow_strength(kNan), 0.72);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_text_shadow_strength(kInf), 0.72);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_text_shadow_strength(2), 1);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_volume(kNan, 0.3), 0.3);
  EXPECT_EQ(kolo_settings_round_text_field_position(2.5, 7), 3);
  EXPECT_EQ(kolo_settings_round_text_field_position(-4, 7), 0);
  EXPECT_EQ(kolo_settings_round_text_field_position(12000.2, 7), 10000);
  EXPECT_EQ(kolo_settings_round_text_field_position(kNan, 7), 7);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_text_field_font_size(300, 20), 220);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_text_field_font_size(kInf, 20), 20);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_equalizer_gain(kNan), 0);
  EXPECT_DOUBLE_EQ(kolo_settings_clamp_equalizer_gain(-20), -12);
  EXPECT_EQ(kolo_settings_clamp_ad_duration(0), 5);
  EXPECT_EQ(kolo_settings_clamp_ad_interval(4000), 3600);
  EXPECT_DOUBLE_EQ(kolo_crossfader_fraction(-1), 0);
  EXPECT_DOUBLE_EQ(kolo_crossfader_fraction(0), 0.5);
  EXPECT_DOUBLE_EQ(kolo_crossfader_fraction(3), 1);
  EXPECT_DOUBLE_EQ(kolo_crossfader_fraction(kNan), 0.5);
}

TEST(SettingsValues, FillerTailWindow) {
  EXPECT_EQ(kolo_filler_should_play(1, 1, 1, 100000 - 12000, 100000, 20), 1);
  EXPECT_EQ(kolo_filler_should_play(1, 1, 1, 100000 - 12001, 100000, 20), 0);
  EXPECT_EQ(kolo_filler_should_play(1, 1, 1, 99999, 100000, 0), 0);
  EXPECT_EQ(kolo_filler_should_play(1, 1, 1, 4000, 5000, 5), 0);
  EXPECT_EQ(kolo_filler_should_play(1, 0, 1, 99000, 100000, 5), 0);
}

TEST(SettingsValues, TextNormalisers) {
  struct Case {
    const char* (*normalise)(const char*);
    const char* input;
    const char* expected;
  } cases[] = {
      {kolo_settings_normalize_marquee_direction, "  RTL ", "rightToLeft"},
      {kolo_settings_normalize_marquee_direction, "ltr", "leftToRight"},
      {kolo_settings_normalize_marquee_direction, "LEFTTORIGHT", "leftToRight"},
      {kolo_settings_normalize_marquee_direction, "left", "rightToLeft"},
      {kolo_settings_normalize_marquee_direction, "up", "rightToLeft"},
      {kolo_settings_normalize_marquee_direction, nullptr, "rightToLeft"},
      {kolo_settings_normalize_progress_bar_position, "BOTTOM", "bottom"},
      {kolo_settings_normalize_progress_bar_position, "middle", "top"},
      {kolo_settings_normalize_crossfade_curve, "Linear", "linear"},
      {kolo_settings_normalize_crossfade_curve, "", "equalPower"},
      {kolo_settings_normalize_filler_mode, "Between Singers", "between"},
      {kolo_settings_normalize_filler_mode, "bETWEEN sINGERS", "between"},
      {kolo_settings_normalize_filler_mode, "Continuous", "continuous"},
      {kolo_settings_normalize_filler_mode, "auto", "off"},
      {kolo_settings_normalize_filler_mode, "\tOff\n", "off"},
      {kolo_settings_normalize_playlist_name, "\x01\x02\x7F", "Default"},
      {kolo_settings_normalize_playlist_name, "  Party\tMix ", "Party Mix"},
      {kolo_settings_normalize_playlist_name, "Bad\xFFName", "Bad Name"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.normalise(c.input), c.expected) << (c.input ? c.input : "null");

  const std::string hundred(100, 'a');
  EXPECT_EQ(std::string(kolo_settings_normalize_playlist_name(hundred.c_str())), std::string(80, 'a'));
  const std::string unterminated(32769, 'x');
  EXPECT_STREQ(kolo_settings_normalize_filler_mode(unterminated.c_str()), "off");
}

TEST(SettingsValues, EachNormaliserKeepsItsOwnBuffer) {
  const char* mode = kolo_settings_normalize_filler_mode("manual");
  const char* position = kolo_settings_normalize_progress_bar_position("bottom");
  EXPECT_STREQ(mode, "manual");
  EXPECT_STREQ(position, "bottom");
}

TEST(SettingsValues, SensitiveKeys) {
  EXPECT_EQ(kolo_diagnostics_key_is_sensitive("remote/apiKey"), 1);
  EXPECT_EQ(kolo_diagnostics_key_is_sensitive("userPassword"), 1);
  EXPECT_EQ(kolo_diagnostics_key_is_sensitive("volume"), 0);
  EXPECT_EQ(kolo_diagnostics_key_is_sensitive(nullptr), 0);
  EXPECT_EQ(kolo_diagnostics_key_is_sensitive(std::string(40000, 'v').c_str()), 1);
  EXPECT_STREQ(kolo_diagnostics_redacted_text(), "[redacted]");
}

TEST(SettingsValues, ExtensionListsEndAtTheirCount) {
  struct List {
    int32_t (*count)();
    const char* (*at)(uint32_t);
  };
  for (const List& list : {List{kolo_import_extension_count, kolo_import_extension},
                           List{kolo_filler_extension_count, kolo_filler_extension},
                           List{kolo_soundboard_extension_count, kolo_soundboard_extension}}) {
    const auto count = static_cast<uint32_t>(list.count());
    ASSERT_GT(count, 0u);
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_STRNE(list.at(i), "") << i;
      EXPECT_NE(list.at(i)[0], '.') << list.at(i);
    }
    EXPECT_STREQ(list.at(count), "");
  }
}

TEST(SettingsValues, CdgPairingAndRequestLimits) {
  EXPECT_EQ(kolo_media_extension_pairs_with_cdg(".MP3"), 1);
  EXPECT_EQ(kolo_media_extension_pairs_with_cdg("mp4"), 0);
  EXPECT_EQ(kolo_media_extension_pairs_with_cdg(nullptr), 0);
  // A body limit above the request limit could never act.
  EXPECT_LT(kolo_remote_max_body_bytes(), kolo_remote_max_request_bytes());
}

}  // namespace
