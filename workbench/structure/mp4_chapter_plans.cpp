#include "structure/mp4_chapter_plans.h"

namespace sonmill {
namespace {

QVariantMap notPlanned() { return {{"ok", false}, {"error", "Not available in this build."}}; }

}  // namespace

QVariantMap planMp4ChapterListRepair(const QVariantMap&) { return notPlanned(); }

QVariantMap planMp4ChapterCopy(const QVariantMap&, const QVariantList&, const QString&) { return notPlanned(); }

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
