// The tonight bar's eight readiness rows (profile, library, media, audio,
// audience, remote, recovery, next), each with where it leads and its fix.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::tonight_bar {

// What the rows are read from; filled from the operator state on each read.
struct TonightBarValues {
  QString profileName;
  QString venueName;
  int songCount = 0;
  int selectedSingerIndex = -1;
  QString selectedSingerPreviewSinger;
  bool mediaIndexing = false;
  QString mediaIndexProgressText;
  bool mediaPreflightInProgress = false;
  int mediaPreflightIssueCount = 0;
  int activeMediaFolderSourceCount = 0;
  QString audioOutputDeviceName;
  QString currentSinger;
  QString currentTitle;
  QString playbackStatus;
  bool selectedSingerReadyForPlayback = false;
  double appVolume = 1.0;
  bool audienceVisible = false;
  bool audienceFullscreen = false;
  int audienceScreenIndex = 0;
  QStringList displayLabels;
  int displayCount = 0;
  bool remoteQueueEnabled = false;
  QString recoveryStatus;
};

QVariantMap tonightBarRow(const QString& id, const QString& label, const QString& value,
                          const QString& state, const QString& target, const QString& fixTarget,
                          const QString& fixLabel, bool fixVisible);

// "Indexing", "Checking", "%1 issues", "Ready", "Needs folder" or "No songs".
QString mediaReadinessText(const TonightBarValues& values);

QVariantList tonightBarRows(const TonightBarValues& values);

}  // namespace kolo::tonight_bar
