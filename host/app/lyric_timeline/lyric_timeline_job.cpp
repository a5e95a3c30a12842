#include "lyric_timeline/lyric_timeline_job.h"

#include "lyric_timeline/lyric_timeline_cues.h"
#include "lyrics_lookup/lyric_companion.h"
#include "media/media_format.h"
#include "media_preparation/ultrastar_preparation.h"
#include "settings/lyric_choice_records.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <exception>

namespace kolo::qtquick {

namespace {

const QString kSeparator = QStringLiteral(" \u00b7 ");

bool recordSupported(const QJsonObject& record, const QString& kind, bool identityStored) {
  if (!identityStored || record.value(QStringLiteral("readOnly")).toBool()) return false;
  if (kind == QStringLiteral("plain")) return true;
  return kind == QStringLiteral("synchronized") && record.value(QStringLiteral("timestampFormat")).toInt() == 2 &&
         record.value(QStringLiteral("contentType")).toInt() == 1;
}

// Video and karaoke packages carry no lyric source; MP3 may embed records.
struct SongKind {
  bool readsLyrics = true;
  bool embedsLyrics = false;
};

SongKind classify(const QString& songPath) {
  const auto format = kolo::core::mediaFormatForPath(QFile::encodeName(songPath).toStdString());
  if (!format) return {};
  if (format->mediaClass == 1 || format->mediaClass == 2) return {false, false};
  return {true, format->name == "mp3"};
}

}  // namespace

EmbeddedLyricChoiceList embeddedLyricChoiceList(const QJsonArray& records, const EmbeddedLyricChoice& stored) {
  EmbeddedLyricChoiceList list;
  if (records.isEmpty()) return list;
  list.choices.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Automatic")}, {QStringLiteral("supported"), true}});
  for (const QJsonValue& value : records) {
    const QJsonObject record = value.toObject();
    const QString kind = record.value(QStringLiteral("kind")).toString();
    const QString language = record.value(QStringLiteral("language")).toString();
    const QString description = record.value(QStringLiteral("description")).toString();
    const bool identityStored = !lyricChoiceRecordJson({{QStringLiteral("kind"), kind},
                                                        {QStringLiteral("language"), language},
                                                        {QStringLiteral("description"), description}})
                                     .isEmpty();
    const bool supported = recordSupported(record, kind, identityStored);
    QString label = identityStored ? QString() : QStringLiteral("Identity cannot be saved") + kSeparator;
    label += language + kSeparator + (description.isEmpty() ? QStringLiteral("Default") : description) + kSeparator +
             (kind == QStringLiteral("plain") ? QStringLiteral("Untimed") : QStringLiteral("Timed"));
    if (!supported) label += QStringLiteral(" (unsupported)");
    list.choices.append(QVariantMap{{QStringLiteral("kind"), kind},
                                    {QStringLiteral("language"), language},
                                    {QStringLiteral("description"), description},
                                    {QStringLiteral("supported"), supported},
                                    {QStringLiteral("label"), label}});
    if (stored.present && stored.kind == kind && stored.language == language && stored.description == description)
      list.selected = int(list.choices.size()) - 1;
  }
  return list;
}

QVariantMap prepareLyricTimelineJob(const QString& songPath, const PreparationCancel& cancel,
                                    const EmbeddedLyricChoice& stored) {
  const SongKind kind = classify(songPath);
  if (!kind.readsLyrics) return lyricTimelineCues({});
  const std::atomic_bool* stop = cancel.get();
  PreparedLyricTimeline prepared;
  if (QFileInfo(songPath).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0) {
    const UltraStarLoad load = loadUltraStarTimeline(songPath, cancel);
    prepared = {load.timeline, load.error};
  } else {
    try {
      const LyricSourceResult companion = findLyricCompanion(songPath, stop, {});
      prepared = {companion.timeline, companion.error};
    } catch (const std::exception& error) {
      prepared.error = QString::fromUtf8(error.what());
    }
  }
  EmbeddedLyricChoiceList choices;
  if (!prepared.timeline && prepared.error.isEmpty() && kind.embedsLyrics) {
    const EmbeddedLyricReadResult read = readEmbeddedLyrics(songPath, stop, {});
    choices = embeddedLyricChoiceList(read.records, stored);
    const LyricSourceResult selected = selectEmbeddedLyricRecord(read, stored);
    prepared = {selected.timeline, selected.error};
  }
  QVariantMap result = lyricTimelineCues(prepared);
  result.insert(QStringLiteral("embeddedChoices"), choices.choices);
  result.insert(QStringLiteral("embeddedChoice"), choices.selected);
  return result;
}

}  // namespace kolo::qtquick
