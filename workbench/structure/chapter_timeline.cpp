#include "structure/chapter_timeline.h"

#include <QString>

#include <cmath>
#include <optional>

namespace sonmill {
namespace {

constexpr std::size_t kMaxChapters = 512;

// A time that ffprobe writes as text; a number is taken as it is.
std::optional<double> timeOf(const kolo::json::Value& chapter, const char* key) {
  if (!chapter.is_object() || !chapter.contains(key)) return std::nullopt;
  const kolo::json::Value& value = chapter[key];
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  bool ok = false;
  const double seconds = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
  return ok ? std::optional<double>(seconds) : std::nullopt;
}

QString titleOf(const kolo::json::Value& chapter) {
  if (!chapter.is_object() || !chapter.contains("tags") || !chapter["tags"].is_object()) return {};
  const kolo::json::Value& tags = chapter["tags"];
  return tags.contains("title") && tags["title"].is_string() ? QString::fromStdString(tags["title"].get<std::string>())
                                                           : QString();
}

bool agrees(double listSeconds, double entrySeconds) {
  return std::abs(listSeconds - entrySeconds) <= kChapterAgreementSeconds;
}

// The first disagreement of the recognised chapter lists, or an empty failure.
QString compareChapterLists(const QVariantList& entries, const QVariantList& chapterModels, qint64& conflictIndex) {
  for (const QVariant& item : chapterModels) {
    const QVariantMap model = item.toMap();
    if (model.value("kind") != "nero-chpl") continue;
    const QString status = model.value("status").toString();
    if (status == "corrupt") {
      conflictIndex = model.value("count").toLongLong();
      return "MP4 chapter list is malformed: " + model.value("detail").toString();
    }
    if (status != "parsed") continue;
    const QVariantList listed = model.value("chapters").toList();
    if (listed.size() != entries.size())
      return QStringLiteral("MP4 chapter list and demuxed chapter timeline have different entry counts.");
    for (qsizetype i = 0; i < listed.size(); ++i) {
      const QVariantMap chapter = listed[i].toMap();
      const QVariantMap entry = entries[i].toMap();
      const QString title = chapter.value("title").toString();
      if (agrees(chapter.value("start100ns").toDouble() / 10000000.0, entry.value("startTime").toDouble()) &&
          title == entry.value("title").toString())
        continue;
      conflictIndex = i;
      return QStringLiteral("MP4 chapter list and demuxed timeline disagree at chapter %1: list '%2' vs demuxer '%3'.")
          .arg(i + 1)
          .arg(title, entry.value("title").toString());
    }
  }
  return {};
}

}  // namespace

QVariantMap startingChapterTimeline() {
  return {{"status", "unverified"},
          {"detail", "No bounded demuxer chapter timeline was available."},
          {"entries", QVariantList()}};
}

QVariantMap evaluateChapterTimeline(const kolo::json::Value& chapters, const QVariantList& chapterModels,
                                    bool chapterTrackReferenced, const QVariantMap& chapterSamples) {
  QVariantMap timeline = startingChapterTimeline();
  if (!chapters.is_array() || chapters.size() > kMaxChapters) {
    timeline.insert("detail", "Demuxer chapter list is missing or exceeds the 512-entry inspection bound.");
    return timeline;
  }
  QVariantList entries;
  QString failure;
  qint64 conflictIndex = -1;
  double previousStart = 0;
  for (const kolo::json::Value& chapter : chapters) {
    const std::optional<double> start = timeOf(chapter, "start_time");
    const std::optional<double> end = timeOf(chapter, "end_time");
    if (!start || !end || !std::isfinite(*start) || !std::isfinite(*end) || *start < 0 || !(*start < *end) ||
        (!entries.isEmpty() && *start < previousStart)) {
      failure = QStringLiteral("Demuxer chapter times are missing, invalid or out of order.");
      break;
    }
    previousStart = *start;
    entries.append(QVariantMap{{"startTime", *start}, {"endTime", *end}, {"title", titleOf(chapter)}});
  }
  if (failure.isEmpty()) {
    failure = compareChapterLists(entries, chapterModels, conflictIndex);
    if (entries.isEmpty() && chapterTrackReferenced)
      failure = QStringLiteral("Referenced MP4 chapter track has no demuxed chapter entries.");
  }
  timeline.insert("status", failure.isEmpty() ? "passed" : "failed");
  timeline.insert("detail", failure.isEmpty()
                                ? QStringLiteral("%1 ordered demuxer chapter entries; recognized chapter lists agree "
                                                 "when present. Sample bytes are not independently certified.")
                                      .arg(entries.size())
                                : failure);
  timeline.insert("entries", entries);
  timeline.insert("conflictIndex", conflictIndex);
  if (chapterSamples.value("status") != "passed") return timeline;

  const QVariantList samples = chapterSamples.value("samples").toList();
  if (samples.size() != entries.size()) {
    timeline.insert("status", "failed");
    timeline.insert("detail", "Referenced chapter text samples and demuxed timeline have different entry counts.");
    return timeline;
  }
  for (qsizetype i = 0; i < samples.size(); ++i) {
    const QVariantMap sample = samples[i].toMap();
    const QVariantMap entry = entries[i].toMap();
    if (sample.value("title").toString() == entry.value("title").toString() &&
        agrees(sample.value("startTime").toDouble(), entry.value("startTime").toDouble()))
      continue;
    timeline.insert("status", "failed");
    timeline.insert("detail", QStringLiteral("Chapter text sample and demuxed timeline disagree at chapter %1.").arg(i + 1));
    timeline.insert("conflictIndex", i);
    return timeline;
  }
  if (timeline.value("status") == "passed")
    timeline.insert("detail", QStringLiteral("%1 ordered chapters agree across the text samples, demuxer and "
                                             "recognized chapter lists.")
                                  .arg(entries.size()));
  return timeline;
}

}  // namespace sonmill
