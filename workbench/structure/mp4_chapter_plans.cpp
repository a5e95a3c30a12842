#include "structure/mp4_chapter_plans.h"

namespace sonmill {

QVariantMap planError(const QString& message) { return {{"ok", false}, {"error", message}}; }

QVariantMap listMapAt(const QVariantList& list, qint64 index) {
  return index < 0 || index >= list.size() ? QVariantMap() : list.at(index).toMap();
}

QVariantMap planMp4ChapterEditEntries(const QVariantMap& report, const QVariantList& entries) {
  return planMp4ChapterCopy(report, entries, QStringLiteral("chapter-edit"));
}

QVariantMap planMp4ChapterTitleEdit(const QVariantMap& report, const QVariantList& titles) {
  return planMp4ChapterCopy(report, mp4TitleEntries(titles), QStringLiteral("title-edit"));
}

QVariantMap planMp4ChapterTrackRepair(const QVariantMap& report) { return planMp4ChapterCopy(report, {}, QString()); }

QVariantList mp4TitleEntries(const QVariantList& titles) {
  QVariantList entries;
  entries.reserve(titles.size());
  for (const QVariant& title : titles) entries.append(QVariantMap{{"title", title}});
  return entries;
}

}  // namespace sonmill
