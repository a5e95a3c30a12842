// Plans of new MP4 copies with a repaired chapter list, rebuilt chapter text
// samples, or edited chapter titles and times, made from a structure report
// alone. A plan's "request" is what the copy writer checks again.
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

// Not built yet: both planners answer {"ok": false, "error": ...}.
QVariantMap planMp4ChapterListRepair(const QVariantMap& report);
// `mode` "title-edit", "chapter-edit", or empty for text-track recovery.
QVariantMap planMp4ChapterCopy(const QVariantMap& report, const QVariantList& entries, const QString& mode);

QVariantMap planMp4ChapterEditEntries(const QVariantMap& report, const QVariantList& entries);
QVariantMap planMp4ChapterTitleEdit(const QVariantMap& report, const QVariantList& titles);
QVariantMap planMp4ChapterTrackRepair(const QVariantMap& report);

// One entry carrying only "title" per title, in order.
QVariantList mp4TitleEntries(const QVariantList& titles);

}  // namespace sonmill
