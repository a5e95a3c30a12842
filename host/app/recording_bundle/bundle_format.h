// Names and limits of a recording bundle folder, shared by its writer and
// its readers.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace kolo::recording {

inline constexpr char kBundleSchema[] = "ca.calderinedigital.kolo.recording-bundle";
inline constexpr char kAutomationSchema[] = "ca.calderinedigital.kolo.recording-automation";
inline constexpr char kManifestFile[] = "manifest.json";
inline constexpr char kCapturePath[] = "capture/multitrack-dry.flac";
inline constexpr char kEffectsPath[] = "automation/effects.json";
inline constexpr char kOriginalMediaFolder[] = "original-media";

inline constexpr qint64 kMaxBundleJsonBytes = 1048576;
inline constexpr int kMaxBundleEntries = 1024;
inline constexpr int kMaxBundleFiles = 512;
inline constexpr uint64_t kMaxBundleFileBytes = 4294967296ULL;
inline constexpr uint64_t kMaxBundleTotalBytes = 8589934592ULL;
inline constexpr int kMaxStoredPathChars = 4096;
inline constexpr int kMaxAutomationTargets = 128;
inline constexpr int kMaxTargetEffects = 32;
inline constexpr int kMaxOriginalAssets = 128;
inline constexpr int kMaxManifestTracks = 32;
inline constexpr int kMaxTrackIdChars = 256;
inline constexpr int kMaxAudioTracks = 16;
inline constexpr uint64_t kMaxCdgBytes = 67108864;
inline constexpr qint64 kMaxSpanMilliseconds = 43200000;

// Indented with four spaces, keys sorted, final line feed: QJsonDocument's
// indented form already is exactly that.
QByteArray bundleJsonText(const QJsonObject& object);

}  // namespace kolo::recording
