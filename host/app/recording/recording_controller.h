// The operator's recording desk ("recording"): starts and stops a plain FLAC
// take or a recording bundle with copies of the song's files, finalises the
// bundle, and keeps the recording settings. GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "multitrack/recording_source.h"
#include "recording/recording_settings.h"

namespace kolo::qtquick {

class KoloMultitrackRecorder;

// Why a plan cannot be recorded as one FLAC take; empty when it can.
QString recordingPlanError(int tracks);

class KoloRecordingController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool dialogVisible READ dialogVisible NOTIFY changed)
  Q_PROPERTY(QString destinationFolder READ destinationFolder NOTIFY changed)
  Q_PROPERTY(QString defaultFormat READ defaultFormat NOTIFY changed)
  Q_PROPERTY(QVariantList formatOptions READ formatOptions NOTIFY changed)
  Q_PROPERTY(bool splitTracks READ splitTracks NOTIFY changed)
  Q_PROPERTY(bool includeDeviceInputs READ includeDeviceInputs NOTIFY changed)
  Q_PROPERTY(bool includeAppSources READ includeAppSources NOTIFY changed)
  Q_PROPERTY(bool autoStartWithPerformance READ autoStartWithPerformance NOTIFY changed)
  Q_PROPERTY(bool openFolderAfterStop READ openFolderAfterStop NOTIFY changed)
  Q_PROPERTY(bool armed READ armed NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QString lastFilePath READ lastFilePath NOTIFY changed)
  Q_PROPERTY(QVariantList trackRows READ trackRows NOTIFY changed)
  Q_PROPERTY(QVariantMap capabilities READ capabilities NOTIFY changed)

 public:
  explicit KoloRecordingController(QObject* parent = nullptr);

  bool dialogVisible() const { return dialogVisible_; }
  QString destinationFolder() const { return effectiveRecordingFolder(settings_.destinationFolder); }
  QString defaultFormat() const { return settings_.defaultFormat; }
  QVariantList formatOptions() const { return recordingFormatOptions(); }
  bool splitTracks() const { return settings_.splitTracks; }
  bool includeDeviceInputs() const { return settings_.includeDeviceInputs; }
  bool includeAppSources() const { return settings_.includeAppSources; }
  bool autoStartWithPerformance() const { return settings_.autoStartWithPerformance; }
  bool openFolderAfterStop() const { return settings_.openFolderAfterStop; }
  bool armed() const { return armed_; }
  QString status() const { return status_; }
  QString lastFilePath() const { return lastFilePath_; }
  QVariantList trackRows() const { return trackRows_; }
  QVariantMap capabilities() const;

  // The stored preferences, for the settings store and the portable document.
  RecordingSettings& settings() { return settings_; }
  QString currentSongPath() const { return songPath_; }
  QString currentCdgPath() const { return cdgPath_; }

  Q_INVOKABLE void showDialog();
  Q_INVOKABLE void hideDialog();
  Q_INVOKABLE bool setDestinationFolder(const QString& value);
  Q_INVOKABLE bool setDestinationFolderUrl(const QString& url);
  Q_INVOKABLE bool resetDestinationFolder();
  Q_INVOKABLE bool setDefaultFormat(const QString& value);
  Q_INVOKABLE bool setSplitTracks(bool value);
  Q_INVOKABLE bool setIncludeDeviceInputs(bool value);
  Q_INVOKABLE bool setIncludeAppSources(bool value);
  Q_INVOKABLE bool setAutoStartWithPerformance(bool value);
  Q_INVOKABLE bool setOpenFolderAfterStop(bool value);
  Q_INVOKABLE void openDestinationFolder();
  Q_INVOKABLE bool openDestinationFolderPath();
  Q_INVOKABLE void start();
  Q_INVOKABLE void setCurrentKaraokeAssets(const QString& karaokePath, const QString& cdgPath);
  Q_INVOKABLE void stop();
  Q_INVOKABLE void openPreview();

 signals:
  void changed();
  void settingsChanged();
  void statusChanged(const QString& status);

 private:
  void setStatus(const QString& text);
  bool setSwitch(bool RecordingSettings::*member, bool value);
  bool startBundle(const QString& destination, const QString& stamp, const QList<RecordingSource>& sources,
                   QString& takePath);
  void handleRecorderStopped(const QString& outputPath, bool ok, const QString& errorString);

  RecordingSettings settings_;
  bool dialogVisible_ = false;
  bool armed_ = false;
  QString status_ = QStringLiteral("Ready");
  QString lastFilePath_;
  QVariantList trackRows_;
  KoloMultitrackRecorder* recorder_ = nullptr;
  QString songPath_;
  QString cdgPath_;
  QString bundlePath_;
  bool bundleMode_ = false;
};

}  // namespace kolo::qtquick
