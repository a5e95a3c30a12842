#include "worker/chapter_edits.h"

#include "chapters/chapter_entries.h"
#include "worker/supported_formats.h"
#include "worker/tag_requests.h"

namespace sonmill {

QVariantMap chapterEditState(const FileSnapshot& snapshot, const QVariantList& records) {
  const QVariantMap& report = snapshot.originalMetadata;
  if (!report.value("chaptersWritable").toBool() || report.value("sourceReadOnly").toBool() ||
      report.value("requiresConversion").toBool())
    return {{"ok", false}, {"error", "Chapter metadata is read only for this source."}};
  const QVariant null = QVariant::fromValue(nullptr);
  return askTagLibrary(kolo_chapter_validate, {{"version", report.value("chaptersVersion", null)},
                                               {"source", report.value("chapters", null)},
                                               {"writable", true},
                                               {"records", records}});
}

QVariantMap reviewChapterRepair(const FileSnapshot& snapshot, const QVariantList& remove, bool rebuildContents) {
  const QVariantMap& report = snapshot.originalMetadata;
  const QVariantList chapters = report.value("chapters").toList();
  const qint64 version = report.value("chaptersVersion").toLongLong();
  const bool ordinarySource = isElementaryFrameFormat(snapshot.formatLabel) || snapshot.formatLabel == "Dsf" ||
                              snapshot.formatLabel == "Dff";
  if ((version != 3 && version != 4) || report.value("sourceReadOnly").toBool() ||
      report.value("requiresConversion").toBool() || report.value("chaptersLimited").toBool() ||
      chapters.size() != report.value("chapterRecordCount").toLongLong() ||
      !ordinarySource)
    return {{"ok", false}, {"error", "Repair requires complete ordinary strict-ID3 chapter inspection for this source."}};
  QVariantMap request{{"source", chapters}, {"remove", remove}, {"rebuildContents", rebuildContents}};
  QVariantMap reply = askTagLibrary(kolo_chapter_repair_review, request);
  if (reply.value("ok").toBool()) {
    request.insert("reviewed", false);
    reply.insert("request", request);
  }
  return reply;
}

}  // namespace sonmill
