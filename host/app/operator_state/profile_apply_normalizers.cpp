#include "operator_state/profile_apply_normalizers.h"

#include "audience/audience_settings.h"
#include "theme/theme_catalogue.h"

#include "settings/settings_values.h"
#include "settings/shortcut_table.h"
#include "settings/store_value_rules.h"

#include <QGuiApplication>
#include <QScreen>

namespace kolo::qtquick {
namespace {

using Normalizers = KoloQtQuickOperatorState::ProfileApplyNormalizers;

// A core text rule over UTF-8; a core that answers nothing gives an empty text.
Normalizers::TextRule coreTextRule(const char* (*rule)(const char*)) {
  return [rule](const QString& text) { return coreNormalizedText(rule, text); };
}

Normalizers::IdCheck memberOf(const QStringList& ids) {
  return [ids](const QString& id) { return ids.contains(id, Qt::CaseSensitive); };
}

}  // namespace

KoloQtQuickOperatorState::ProfileApplyNormalizers KoloQtQuickOperatorState::profileApplyNormalizers() const {
  return makeProfileApplyNormalizers(static_cast<int>(QGuiApplication::screens().size()) - 1);
}

KoloQtQuickOperatorState::ProfileApplyNormalizers makeProfileApplyNormalizers(int maximumScreenIndex) {
  Normalizers n;
  n.applicationFontSize = kolo_settings_clamp_application_font_size;
  n.controlFontSize = clampControlFontSize;
  n.controlHeight = clampControlHeight;
  n.controlWidthScale = clampControlWidthScale;
  n.jogSeconds = kolo_settings_clamp_skip_seconds;
  n.fadeSeconds = kolo_settings_clamp_fade_seconds;
  n.statisticsSnapshotLimit = kolo_settings_clamp_statistics_snapshot_limit;
  n.commonSearchCacheMinimum = kolo_common_cache_min_entries();
  n.commonSearchCacheMaximum = kolo_common_cache_max_entries();
  n.remoteQueuePort = kolo_settings_clamp_remote_queue_port;
  n.marqueeSingerCount = kolo_settings_clamp_marquee_singer_count;
  n.marqueeSpeed = kolo_settings_clamp_marquee_speed;
  n.textShadowStrength = kolo_settings_clamp_text_shadow_strength;
  n.lyricDisplayScale = kolo_settings_clamp_lyric_display_scale;
  n.progressBarThickness = kolo_settings_clamp_progress_bar_thickness;
  n.crossfader = kolo_settings_clamp_crossfader;
  n.musicFadeSeconds = kolo_settings_clamp_music_fade_seconds;
  n.audienceText = sanitizeAudienceText;
  n.textFieldFontSize = normalizeAudienceTextFieldFontSize;
  n.textFieldX = normalizeAudienceTextFieldX;
  n.textFieldY = normalizeAudienceTextFieldY;
  n.textColor = normalizeAudienceColor;
  n.textBackgroundColor = normalizeAudienceColor;
  n.textBorderColor = normalizeAudienceColor;
  n.playbackGoDefault = QStringLiteral("#18A957");
  n.playbackNoGoDefault = QStringLiteral("#D33F3F");
  n.playbackHotDefault = QStringLiteral("#D33F3F");
  n.defaultVolumes = {kolo_default_music_volume(), kolo_default_filler_volume(), kolo_default_gain()};
  n.marqueeDirection = coreTextRule(kolo_settings_normalize_marquee_direction);
  n.progressBarPosition = coreTextRule(kolo_settings_normalize_progress_bar_position);
  n.fillerMode = coreTextRule(kolo_settings_normalize_filler_mode);
  n.crossfaderCurve = coreTextRule(kolo_settings_normalize_crossfade_curve);
  n.color = normalizeHexColor;
  n.isBuiltInThemePreset = [presets = builtInThemePresets()](const QString& id) { return presets.contains(id); };
  n.isThemePresetId = memberOf(themePresetIds());
  n.isChromePresetId = memberOf(chromePresetIds());
  n.isChromeTrimId = memberOf(chromeTrimIds());
  n.isChromeTextureId = memberOf(chromeTextureIds());
  n.numberGroups = parseNumericOverrideMap;
  n.equalizerGain = kolo_settings_clamp_equalizer_gain;
  n.volume = kolo_settings_clamp_volume;
  n.playlistName = coreTextRule(kolo_settings_normalize_playlist_name);
  n.defaultHotkeys = defaultHotkeyTable();
  n.maximumScreenIndex = maximumScreenIndex;
  n.maximumListItems = kolo_max_list_items();
  n.autoFadeDefault = kolo_default_enabled() != 0;
  return n;
}

}  // namespace kolo::qtquick
