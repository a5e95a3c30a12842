// Applying a profile settings object: every value read tolerantly and passed
// through the normaliser table, into one record built before anything is stored.
// The rules are templates over the normaliser table so they stay free of the
// operator state that owns that table.
#pragma once

#include "profiles/profile_settings_snapshot.h"
#include "settings/playback_settings.h"
#include "settings/shortcut_table.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace kolo::qtquick {

// The snapshot's fields plus the two that only applying and the default profile carry.
struct AppliedProfileSettings : ProfileSettingsRecord {
  double appVolume = 0;
  QString fillerTrackBehavior;
};

namespace profile_apply {

inline QString text(const QJsonObject& o, const QString& key, const QString& current) {
  const QJsonValue v = o.value(key);
  return v.isString() ? v.toString() : current;
}

inline bool flag(const QJsonObject& o, const QString& key, bool current) {
  const QJsonValue v = o.value(key);
  return v.isBool() ? v.toBool() : current;
}

inline double number(const QJsonObject& o, const QString& key, double current) {
  const QJsonValue v = o.value(key);
  return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : current;
}

// Half away from zero; a value beyond 32 bits is held at the edge first.
inline int roundedInt(double v) {
  if (std::isnan(v)) return 0;
  const double rounded = std::trunc(v + (v < 0 ? -0.5 : 0.5));
  return static_cast<int>(std::clamp(rounded, double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max())));
}

inline QString oneOf(const QString& value, std::initializer_list<const char*> accepted, const char* otherwise) {
  for (const char* a : accepted)
    if (value == QLatin1String(a)) return value;
  return QString::fromLatin1(otherwise);
}

// Like a variant converted to a double: numbers, numeric texts, true as 1, else 0.
inline double elementNumber(const QJsonValue& v) { return v.toVariant().toDouble(); }

// The string elements of an array member, later strings moving up, or the fallback.
inline QStringList readProfileStringList(const QJsonObject& o, const QString& key, const QStringList& fallback) {
  const QJsonValue v = o.value(key);
  if (!v.isArray()) return fallback;
  QStringList list;
  for (const QJsonValue& e : v.toArray())
    if (e.isString()) list.append(e.toString());
  return list;
}

inline QJsonArray readProfileValueList(const QJsonObject& o, const QString& key, const QVariantList& fallback) {
  const QJsonValue v = o.value(key);
  return v.isArray() ? v.toArray() : QJsonArray::fromVariantList(fallback);
}

inline QString normalizeCommandLabelMode(const QString& v) { return oneOf(v, {"text", "icon"}, "both"); }
inline QString normalizeOperatorWindowOpenMode(const QString& v) {
  return v.trimmed() == QLatin1String("fullscreen") ? QStringLiteral("fullscreen") : QStringLiteral("maximized");
}
inline QString normalizeSingerRotationInsertMode(const QString& v) { return singerRotationInsertModeRule(v); }

// Non-blank string elements, cleaned, at most `limit`.
inline QStringList cleanTrackList(const QJsonArray& array, int limit, bool trim) {
  QStringList tracks;
  tracks.reserve(std::min<qsizetype>(array.size(), limit));
  for (const auto e : array) {  // a reference into the array, not a copy of each value
    if (tracks.size() >= limit) break;
    if (!e.isString()) continue;
    const QString path = e.toString();
    if (std::all_of(path.cbegin(), path.cend(), [](QChar c) { return c.isSpace(); })) continue;
    tracks.append(QDir::cleanPath(trim ? path.trimmed() : path));
  }
  return tracks;
}

}  // namespace profile_apply

template <class N>
void applyProfileModeSettings(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                              const N&) {
  using namespace profile_apply;
  r.appearanceMode = oneOf(text(o, "appearanceMode", c.appearanceMode), {"light", "dark"}, "system");
  r.animationMode = oneOf(text(o, "animationMode", c.animationMode), {"off", "quick", "standard", "long"}, "subtle");
  r.operatorWindowOpenMode = normalizeOperatorWindowOpenMode(text(o, "operatorWindowOpenMode", c.operatorWindowOpenMode));
  r.commandLabelMode = normalizeCommandLabelMode(text(o, "commandLabelMode", c.commandLabelMode));
  const std::pair<const char*, QString AppliedProfileSettings::*> areas[] = {
      {"toolbarCommandLabelMode", &AppliedProfileSettings::toolbarCommandLabelMode},
      {"singerCommandLabelMode", &AppliedProfileSettings::singerCommandLabelMode},
      {"playbackCommandLabelMode", &AppliedProfileSettings::playbackCommandLabelMode},
      {"fillerCommandLabelMode", &AppliedProfileSettings::fillerCommandLabelMode},
      {"libraryCommandLabelMode", &AppliedProfileSettings::libraryCommandLabelMode}};
  for (const auto& [key, field] : areas) r.*field = normalizeCommandLabelMode(text(o, key, r.commandLabelMode));
  r.startStopProtection =
      oneOf(text(o, "startStopProtection", c.startStopProtection), {"confirmation", "doubleClick"}, "none");
  r.singerRotationInsertMode = normalizeSingerRotationInsertMode(text(o, "singerRotationInsertMode", c.singerRotationInsertMode));
  r.fillerDeckMode = text(o, "fillerDeckMode", c.fillerDeckMode).toLower() == QLatin1String("single")
                         ? QStringLiteral("single")
                         : QStringLiteral("dual");
  r.fillerTrackBehavior =
      text(o, "fillerTrackBehavior", c.fillerTrackBehavior).compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0
          ? QStringLiteral("delete")
          : QStringLiteral("retain");
}

template <class N>
void applyProfileSwitchSettings(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                                const N& n) {
  using namespace profile_apply;
  using S = AppliedProfileSettings;
  const std::pair<const char*, bool S::*> switches[] = {
      {"showAreaLabels", &S::showAreaLabels},
      {"functionKeyHotbarVisibleAtStartup", &S::functionKeyHotbarVisibleAtStartup},
      {"showRemainingTime", &S::showRemainingTime},
      {"quitProtectionEnabled", &S::quitProtectionEnabled},
      {"showProfileChooserAtStartup", &S::showProfileChooserAtStartup},
      {"moveSingerToBottomWhenLive", &S::moveSingerToBottomWhenLive},
      {"queueRemovesLoadedSongs", &S::queueRemovesLoadedSongs},
      {"autoOpenSongPickerAfterSingerAdd", &S::autoOpenSongPickerAfterSingerAdd},
      {"closeSongPickerAfterQueue", &S::closeSongPickerAfterQueue},
      {"titleCaseSingerNames", &S::titleCaseSingerNames},
      {"crossfadeEnabled", &S::crossfadeEnabled},
      {"equalizerProfilesPersist", &S::equalizerProfilesPersist},
      {"equalizerResetOnProfileChange", &S::equalizerResetOnProfileChange},
      {"equalizerBandsLocked", &S::equalizerBandsLocked},
      {"fillerDeckAEqualizerVisible", &S::fillerDeckAEqualizerVisible},
      {"fillerDeckBEqualizerVisible", &S::fillerDeckBEqualizerVisible},
      {"statisticsPersistenceEnabled", &S::statisticsPersistenceEnabled},
      {"statisticsSaveSingers", &S::statisticsSaveSingers},
      {"statisticsSaveSongs", &S::statisticsSaveSongs},
      {"statisticsSaveArtists", &S::statisticsSaveArtists},
      {"diagnosticsEnabled", &S::diagnosticsEnabled},
      {"diagnosticCrashDumpsEnabled", &S::diagnosticCrashDumpsEnabled},
      {"diagnosticCapabilitiesAtStartup", &S::diagnosticCapabilitiesAtStartup},
      {"debuggingMode", &S::debuggingMode},
      {"audienceMarqueeEnabled", &S::audienceMarqueeEnabled},
      {"audienceMarqueeAtTop", &S::audienceMarqueeAtTop},
      {"fillerShuffle", &S::fillerShuffle},
      {"fillerAutoTransitionEnabled", &S::fillerAutoTransitionEnabled},
      {"showFillerDeckEqualizer", &S::showFillerDeckEqualizer}};
  for (const auto& [key, field] : switches) r.*field = flag(o, key, c.*field);
  if (o.contains(QLatin1String("safetyMode")))
    r.safetyMode = flag(o, "safetyMode", c.safetyMode);
  else
    r.safetyMode = o.value(QLatin1String("proMode")).isBool() ? !o.value(QLatin1String("proMode")).toBool() : c.safetyMode;
  r.equalizerAppliesToFiller = false;
  r.fillerDeckAAutoFadeEnabled = flag(o, "fillerDeckAAutoFadeEnabled", n.autoFadeDefault);
  r.fillerDeckBAutoFadeEnabled = flag(o, "fillerDeckBAutoFadeEnabled", n.autoFadeDefault);
}

template <class N>
void applyProfileNumberSettings(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                                const N& n) {
  using namespace profile_apply;
  using S = AppliedProfileSettings;
  const auto whole = [&](const char* key, int S::*field, const auto& rule) {
    r.*field = rule(roundedInt(number(o, key, c.*field)));
  };
  const auto real = [&](const char* key, double S::*field, const auto& rule) { r.*field = rule(number(o, key, c.*field)); };
  const auto volume = [&](const char* key, double S::*field, double fallback) {
    r.*field = n.volume(number(o, key, c.*field), fallback);
  };
  whole("applicationFontSize", &S::applicationFontSize, n.applicationFontSize);
  whole("interfacePanelControlFontSize", &S::interfacePanelControlFontSize, n.controlFontSize);
  whole("interfaceCompactControlFontSize", &S::interfaceCompactControlFontSize, n.controlFontSize);
  whole("interfaceControlHeight", &S::interfaceControlHeight, n.controlHeight);
  real("interfaceControlWidthScale", &S::interfaceControlWidthScale, n.controlWidthScale);
  whole("jogSeconds", &S::jogSeconds, n.jogSeconds);
  whole("karaokeSkipSeconds", &S::karaokeSkipSeconds, [](int v) { return std::clamp(v, 0, 10); });
  volume("appVolume", &S::appVolume, c.appVolume);
  volume("musicVolume", &S::musicVolume, n.defaultVolumes.music);
  volume("masterVolumeAtStartup", &S::masterVolumeAtStartup, c.masterVolumeAtStartup);
  whole("introFadeSeconds", &S::introFadeSeconds, n.fadeSeconds);
  whole("outroFadeSeconds", &S::outroFadeSeconds, n.fadeSeconds);
  whole("statisticsSnapshotLimit", &S::statisticsSnapshotLimit, n.statisticsSnapshotLimit);
  whole("commonSearchCacheWordLimit", &S::commonSearchCacheWordLimit,
        [&](int v) { return std::clamp(v, n.commonSearchCacheMinimum, n.commonSearchCacheMaximum); });
  whole("audienceMarqueeSingerCount", &S::audienceMarqueeSingerCount, n.marqueeSingerCount);
  whole("audienceMarqueeSpeed", &S::audienceMarqueeSpeed, n.marqueeSpeed);
  real("audienceTextShadowStrength", &S::audienceTextShadowStrength, n.textShadowStrength);
  real("lyricDisplayScale", &S::lyricDisplayScale, n.lyricDisplayScale);
  whole("audienceProgressBarThickness", &S::audienceProgressBarThickness, n.progressBarThickness);
  volume("fillerVolume", &S::fillerVolume, n.defaultVolumes.filler);
  real("fillerCrossfader", &S::fillerCrossfader, n.crossfader);
  volume("fillerDeckAGain", &S::fillerDeckAGain, n.defaultVolumes.gain);
  volume("fillerDeckBGain", &S::fillerDeckBGain, n.defaultVolumes.gain);
  real("fillerFadeInSeconds", &S::fillerFadeInSeconds, n.musicFadeSeconds);
  real("fillerFadeOutSeconds", &S::fillerFadeOutSeconds, n.musicFadeSeconds);
  real("fillerAutoTransitionSeconds", &S::fillerAutoTransitionSeconds, n.musicFadeSeconds);
}

template <class N>
void applyProfileAudienceTextFields(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                                    const N& n) {
  using namespace profile_apply;
  const QStringList texts = readProfileStringList(o, "audienceTextFields", c.audienceTextFields);
  const QJsonArray sizes = readProfileValueList(o, "audienceTextFieldFontSizes", c.audienceTextFieldFontSizes);
  const QJsonArray xs = readProfileValueList(o, "audienceTextFieldXPositions", c.audienceTextFieldXPositions);
  const QJsonArray ys = readProfileValueList(o, "audienceTextFieldYPositions", c.audienceTextFieldYPositions);
  const QStringList colors = readProfileStringList(o, "audienceTextColors", c.audienceTextColors);
  const QStringList backgrounds = readProfileStringList(o, "audienceTextBackgroundColors", c.audienceTextBackgroundColors);
  const QStringList borders = readProfileStringList(o, "audienceTextBorderColors", c.audienceTextBorderColors);
  r.audienceTextFields = c.audienceTextFields;
  r.audienceTextFieldFontSizes = c.audienceTextFieldFontSizes;
  r.audienceTextFieldXPositions = c.audienceTextFieldXPositions;
  r.audienceTextFieldYPositions = c.audienceTextFieldYPositions;
  r.audienceTextColors = c.audienceTextColors;
  r.audienceTextBackgroundColors = c.audienceTextBackgroundColors;
  r.audienceTextBorderColors = c.audienceTextBorderColors;
  const auto colorAt = [](QStringList& out, const QStringList& read, int i, const auto& rule) {
    if (i < read.size() && i < out.size()) out[i] = rule(read.at(i), out.at(i));
  };
  for (int i = 0; i < c.audienceTextFields.size(); ++i) {
    if (i < texts.size()) r.audienceTextFields[i] = n.audienceText(texts.at(i));
    if (i < sizes.size() && i < r.audienceTextFieldFontSizes.size())
      r.audienceTextFieldFontSizes[i] = n.textFieldFontSize(i, elementNumber(sizes.at(i)));
    if (i < xs.size() && i < r.audienceTextFieldXPositions.size())
      r.audienceTextFieldXPositions[i] = n.textFieldX(i, elementNumber(xs.at(i)));
    if (i < ys.size() && i < r.audienceTextFieldYPositions.size())
      r.audienceTextFieldYPositions[i] = n.textFieldY(i, elementNumber(ys.at(i)));
    colorAt(r.audienceTextColors, colors, i, n.textColor);
    colorAt(r.audienceTextBackgroundColors, backgrounds, i, n.textBackgroundColor);
    colorAt(r.audienceTextBorderColors, borders, i, n.textBorderColor);
  }
}

template <class N>
void applyProfileColorSettings(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                               const N& n) {
  using namespace profile_apply;
  using S = AppliedProfileSettings;
  const auto color = [&](const char* key, QString S::*field, const QString& fallback) {
    r.*field = n.color(text(o, key, c.*field), fallback);
  };
  color("accentColor", &S::accentColor, c.accentColor);
  color("playbackGoColor", &S::playbackGoColor, n.playbackGoDefault);
  color("playbackNoGoColor", &S::playbackNoGoColor, n.playbackNoGoDefault);
  color("playbackHotColor", &S::playbackHotColor, n.playbackHotDefault);
  for (const auto& [key, field] : std::initializer_list<std::pair<const char*, QString S::*>>{
           {"audienceBackgroundColor", &S::audienceBackgroundColor},
           {"audienceMarqueeBackgroundColor", &S::audienceMarqueeBackgroundColor},
           {"audienceMarqueeTextColor", &S::audienceMarqueeTextColor},
           {"lyricDisplayColor", &S::lyricDisplayColor},
           {"operatorLyricsLightBackgroundColor", &S::operatorLyricsLightBackgroundColor},
           {"operatorLyricsLightTextColor", &S::operatorLyricsLightTextColor},
           {"operatorLyricsDarkBackgroundColor", &S::operatorLyricsDarkBackgroundColor},
           {"audienceProgressBarColor", &S::audienceProgressBarColor}})
    color(key, field, c.*field);
}

template <class N>
void applyProfileThemePresets(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                              const N& n) {
  using namespace profile_apply;
  const auto accepted = [](const QString& v, const auto& check, const char* otherwise) {
    return check(v) ? v : QString::fromLatin1(otherwise);
  };
  r.themeBasePreset = accepted(text(o, "themeBasePreset", QStringLiteral("default")), n.isBuiltInThemePreset, "default");
  r.skinPreset = accepted(text(o, "skinPreset", c.skinPreset), n.isThemePresetId, "default");
  r.chromePreset = accepted(text(o, "chromePreset", c.chromePreset), n.isChromePresetId, "system");
  r.chromeTrim = accepted(text(o, "chromeTrim", c.chromeTrim), n.isChromeTrimId, "automatic");
  r.chromeTexture = accepted(text(o, "chromeTexture", c.chromeTexture), n.isChromeTextureId, "automatic");
}

template <class N>
void applyProfileSkinSettings(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                              const N& n) {
  using namespace profile_apply;
  const QJsonValue skin = o.value(QLatin1String("customSkinColors"));
  r.customSkinColors = skin.isObject() ? skin.toObject().toVariantMap() : c.customSkinColors;
  r.chromeThickness = std::clamp(number(o, "chromeThickness", c.chromeThickness), 1.0, 5.0);
  r.chromeShading = std::clamp(number(o, "chromeShading", c.chromeShading), 0.0, 1.0);
  r.themeEffects = n.numberGroups(o.value(QLatin1String("themeEffects")).toObject(), 10);
  r.themeComponentMetrics = n.numberGroups(o.value(QLatin1String("themeComponentMetrics")).toObject(), 256);
}

template <class N>
void applyProfileNormalizedTexts(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                                 const N& n) {
  using namespace profile_apply;
  r.audienceMarqueeDirection = n.marqueeDirection(text(o, "audienceMarqueeDirection", c.audienceMarqueeDirection));
  r.audienceProgressBarPosition =
      n.progressBarPosition(text(o, "audienceProgressBarPosition", c.audienceProgressBarPosition));
  r.fillerMode = n.fillerMode(text(o, "fillerMode", c.fillerMode));
  r.fillerCrossfaderCurve = n.crossfaderCurve(text(o, "fillerCrossfaderCurve", c.fillerCrossfaderCurve));
}

template <class N>
void applyProfileScreenAndRemoteSettings(const QJsonObject& o, const AppliedProfileSettings& c,
                                         AppliedProfileSettings& r, const N& n) {
  using namespace profile_apply;
  r.dialogScreenIndex =
      std::clamp(roundedInt(number(o, "dialogScreenIndex", c.dialogScreenIndex)), -1, std::max(n.maximumScreenIndex, -1));
  r.remoteQueueServerEnabled = flag(o, "remoteQueueServerEnabled", c.remoteQueueServerEnabled);
  r.remoteQueueServerPort = n.remoteQueuePort(roundedInt(number(o, "remoteQueueServerPort", c.remoteQueueServerPort)));
}

template <class N>
void applyProfileHotkeys(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                         const N& n) {
  r.hotkeys = c.hotkeys;
  const QJsonValue member = o.value(QLatin1String("hotkeys"));
  if (!member.isObject()) return;
  const QJsonObject given = member.toObject();
  for (auto action = n.defaultHotkeys.cbegin(); action != n.defaultHotkeys.cend(); ++action) {
    const QJsonValue v = given.value(action.key());
    const QString text = v.isString() ? v.toString() : c.hotkeys.value(action.key(), action.value());
    r.hotkeys.insert(action.key(), loadedShortcutSequence(action.key(), text, action.value()));
  }
}

template <class N>
void applyProfileEqualizerSettings(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                                   const N& n) {
  using namespace profile_apply;
  const QJsonArray gains = readProfileValueList(o, "equalizerGains", c.equalizerGains);
  r.equalizerGains = c.equalizerGains;
  for (qsizetype band = 0; band < r.equalizerGains.size() && band < gains.size(); ++band)
    r.equalizerGains[band] = n.equalizerGain(elementNumber(gains.at(band)));
  r.fillerDeckAEqualizerGains = QVariantList(c.fillerDeckAEqualizerGains.size(), 0.0);
  r.fillerDeckBEqualizerGains = QVariantList(c.fillerDeckBEqualizerGains.size(), 0.0);
}

template <class N>
void applyProfileMusicLibrary(const QJsonObject& o, const AppliedProfileSettings& c, AppliedProfileSettings& r,
                              const N& n) {
  using namespace profile_apply;
  const QJsonValue tracks = o.value(QLatin1String("fillerTracks"));
  r.fillerTracks = tracks.isArray() ? cleanTrackList(tracks.toArray(), n.maximumListItems, false) : c.fillerTracks;
  r.fillerPlaylists = c.fillerPlaylists;
  const QJsonValue playlists = o.value(QLatin1String("fillerPlaylists"));
  if (playlists.isObject()) {
    FillerPlaylists table;
    const QJsonObject object = playlists.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
      if (!it.value().isArray()) continue;
      table.insert(n.playlistName(it.key()), cleanTrackList(it.value().toArray(), n.maximumListItems, true));
    }
    if (!table.isEmpty()) r.fillerPlaylists = table;
  }
  r.fillerPlaylistName = n.playlistName(text(o, "fillerPlaylistName", c.fillerPlaylistName));
  if (const auto named = r.fillerPlaylists.constFind(r.fillerPlaylistName); named != r.fillerPlaylists.cend())
    r.fillerTracks = named.value();
  else
    r.fillerPlaylists.insert(r.fillerPlaylistName, r.fillerTracks);
}

// The result of applying `settings` over the current values: nothing is read
// from the operator state here, so the whole record exists before any store.
template <class N>
AppliedProfileSettings buildAppliedProfileSettings(const QJsonObject& settings, const AppliedProfileSettings& current,
                                                   const N& n) {
  AppliedProfileSettings r = current;
  applyProfileModeSettings(settings, current, r, n);
  applyProfileSwitchSettings(settings, current, r, n);
  applyProfileNumberSettings(settings, current, r, n);
  applyProfileAudienceTextFields(settings, current, r, n);
  applyProfileColorSettings(settings, current, r, n);
  applyProfileThemePresets(settings, current, r, n);
  applyProfileSkinSettings(settings, current, r, n);
  applyProfileNormalizedTexts(settings, current, r, n);
  applyProfileScreenAndRemoteSettings(settings, current, r, n);
  applyProfileHotkeys(settings, current, r, n);
  applyProfileEqualizerSettings(settings, current, r, n);
  applyProfileMusicLibrary(settings, current, r, n);
  return r;
}

}  // namespace kolo::qtquick
