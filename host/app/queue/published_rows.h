#pragma once
// The singer and queue rows the operator window lists, built from plain
// values read out of the core.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::queue {

struct QueueEntryView {
  int id = 0;
  int singerId = 0;
  int songId = 0;
  QString singer;
  QString title;
  QString artist;
  QString provider;
  QString path;
  QString cdgPath;
  QVariantMap performers;  // performerRecord of the entry
};

struct SingerView {
  int id = 0;
  QString name;
  QString state;  // "Ready", "Away" or "Skipped"
  int queueCount = 0;
};

// What decides a singer's badge besides its own state.
struct RotationMarks {
  int currentSingerId = 0;  // singer of the core's current performance
  int nextSingerId = 0;     // the rotation plan's next singer
  QString playbackStatus;   // "playing", "paused", "stopped"
  bool currentLoaded = false;
};

// Key of the media issue of a path pair: path, U+0000, CD+G path.
QString mediaIssueKey(const QString& path, const QString& cdgPath);

// "venueRegular" of the singer key's record, false when there is none.
bool isVenueRegular(const QVariantMap& venueSingerRecords, const QString& singerKey);

// "%1. %2 - %3%4": number, singer, title or "Untitled", " / artist" when any.
QString queueLineText(int index, const QString& singer, const QString& title, const QString& artist);
// "%1  (%2 queued)", two spaces before the parenthesis.
QString singerLineText(const QString& name, int queueCount);

QString singerBadge(const SingerView& singer, const RotationMarks& marks);

QVariantMap queueRow(int index, const QueueEntryView& entry, const QVariantMap& venueSingerRecords,
                     double queuedAt, const QString& issue);
QVariantMap singerRow(const SingerView& singer, const RotationMarks& marks, const QVariantMap& venueSingerRecords);

// The live row (when not empty) first, then the singer's queue rows in
// order, numbered from 1 counting the live row, each with "playing" false.
QVariantList selectedSingerQueueRows(const QVariantList& queueRows, int singerId, const QVariantMap& liveRow);

}  // namespace kolo::queue
