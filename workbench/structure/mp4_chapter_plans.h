// Plans of new MP4 copies with a repaired chapter list, rebuilt chapter text
// samples, or edited chapter titles and times, made from a structure report
// alone: equal inputs always give an equal plan, which is how the copy
// writer proves that what it writes is what was reviewed.
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

// {"ok": true, "request", "removed", "removedCorrupt", "removedDetail", "rebuilt", "detail"}
// or a refusal.
QVariantMap planMp4ChapterListRepair(const QVariantMap& report);
// `mode` "title-edit", "chapter-edit", or anything else for text-track recovery.
// {"ok": true, "request", "removed", "rebuilt", "detail"} or a refusal.
QVariantMap planMp4ChapterCopy(const QVariantMap& report, const QVariantList& entries, const QString& mode);

QVariantMap planMp4ChapterEditEntries(const QVariantMap& report, const QVariantList& entries);
QVariantMap planMp4ChapterTitleEdit(const QVariantMap& report, const QVariantList& titles);
QVariantMap planMp4ChapterTrackRepair(const QVariantMap& report);

// One entry carrying only "title" per title, in order.
QVariantList mp4TitleEntries(const QVariantList& titles);

// {"ok": false, "error": message}: every refusal of the plans.
QVariantMap planError(const QString& message);
// The element at `index` as a map; empty when outside the list.
QVariantMap listMapAt(const QVariantList& list, qint64 index);

}  // namespace sonmill
