#include "worker/chapter_edits.h"

#include "chapters/chapter_entries.h"
#include "inspection/dff_identity.h"
#include "worker/field_keys.h"
#include "worker/json_variant.h"
#include "worker/supported_formats.h"
#include "worker/tag_requests.h"

#include <algorithm>

namespace sonmill {
namespace {

constexpr quint64 kNoPointer = 4294967295ULL;

bool fail(QString& error, const char* text) {
  error = QString::fromUtf8(text);
  return false;
}

// Moves one pointer of an expected record to where the staged file must hold it.
bool relocatePointer(const FileSnapshot& source, const FileSnapshot& staged, QVariantMap& record, const char* key,
                     const CancelFlagRef& cancel, QString& error) {
  const QVariant value = record.value(key);
  if (!value.isValid() || value.isNull()) return true;
  bool ok = false;
  const quint64 pointer = value.toULongLong(&ok);
  if (!ok || pointer >= kNoPointer) return fail(error, "Invalid chapter byte pointer.");
  quint64 relocated = pointer;
  if (isElementaryFrameFormat(source.formatLabel)) {
    const qint64 moved = staged.audioOffset - source.audioOffset;
    if (moved != 0 && pointer < static_cast<quint64>(source.audioOffset))
      return fail(error, "Chapter byte pointer lies inside original metadata.");
    const qint64 target = static_cast<qint64>(pointer) + moved;
    if (target < 0 || target > static_cast<qint64>(kNoPointer - 1))
      return fail(error, "Relocated chapter byte pointer exceeds bounds.");
    relocated = static_cast<quint64>(target);
  } else if (source.formatLabel == "Dff") {
    if (!checkDffChapterPointers(source.path, staged.path, pointer, relocated, cancel, error)) return false;
  } else if (source.formatLabel != "Dsf") {
    return fail(error, "Chapter pointer verification is unavailable for this format.");
  }
  record.insert(key, static_cast<qint64>(relocated));
  return true;
}

}  // namespace

bool verifyStagedChapters(const FileSnapshot& source, const QVariantMap& draft, const FileSnapshot& staged,
                          const CancelFlagRef& cancel, QString& error) {
  if (cancelRequested(cancel)) return fail(error, "Cancelled before chapter verification.");
  if (draft.contains(kId3Key)) return true;
  const QVariantMap& sourceReport = source.originalMetadata;
  const QVariantMap& stagedReport = staged.originalMetadata;
  if (!sourceReport.contains("chapters") && !draft.contains(kChaptersKey)) return true;
  if (!stagedReport.contains("chapters"))
    return fail(error, "Chapter metadata disappeared during staging. Original preserved.");
  QVariantList expected = draft.contains(kChaptersKey) ? draft.value(kChaptersKey).toList()
                                                       : sourceReport.value("chapters").toList();
  if (sourceReport.value("chaptersLimited").toBool() &&
      sourceReport.value("chapterRecordCount") != stagedReport.value("chapterRecordCount"))
    return fail(error, "Complete chapter count changed during staging.");
  for (QVariant& element : expected) {
    QVariantMap record = element.toMap();
    if (record.value("kind").toString() != "chapter" || record.value("readOnly").toBool()) continue;
    for (const char* key : {"startOffset", "endOffset"})
      if (!relocatePointer(source, staged, record, key, cancel, error)) return false;
    element = record;
  }
  if (chapterRecordSignatures(expected) != chapterRecordSignatures(stagedReport.value("chapters").toList()))
    return fail(error,
                "Complete chapter titles, timing, TOC or byte pointers differ from the requested metadata. Original "
                "preserved.");
  return true;
}

QStringList chapterRecordSignatures(const QVariantList& records) {
  QList<QByteArray> signatures;
  for (const QVariant& element : records) {
    QVariantMap record = element.toMap();
    record.remove("sourceIndex");
    if (!record.value("readOnly").toBool()) record.remove("readOnly");
    // QVariantMap iterates in key order, so the JSON keys come out sorted.
    signatures.append(QByteArray::fromStdString(kolo::json::dump_compact(toJson(record))));
  }
  std::sort(signatures.begin(), signatures.end());
  QStringList texts;
  for (const QByteArray& signature : signatures) texts.append(QString::fromUtf8(signature));
  return texts;
}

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
  // The library names removals by source ordinal, never by the whole record.
  QVariantList ordinals;
  for (const QVariant& entry : remove)
    ordinals.append(entry.typeId() == QMetaType::QVariantMap ? entry.toMap().value("sourceIndex") : entry);
  QVariantMap request{{"source", chapters}, {"remove", ordinals}, {"rebuildContents", rebuildContents}};
  QVariantMap reply = askTagLibrary(kolo_chapter_repair_review, request);
  if (reply.value("ok").toBool()) {
    request.insert("reviewed", false);
    reply.insert("request", request);
  }
  return reply;
}

}  // namespace sonmill
