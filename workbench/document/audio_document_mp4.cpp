// New MP4 copies with repaired or edited chapters, planned from the last
// structure report; the open file is never touched.
#include "document/audio_document.h"
#include "structure/mp4_chapter_plans.h"

namespace {

QVariantMap waitForCheck() { return {{"ok", false}, {"error", "Wait for the current file check to finish."}}; }

}  // namespace

QVariantMap AudioDocument::previewMp4ChapterListRepair() const {
  return busy() ? waitForCheck() : engines_.planMp4ChapterListRepair(structureCheck_);
}

QVariantMap AudioDocument::previewMp4ChapterTrackRepair() const {
  return busy() ? waitForCheck() : engines_.planMp4ChapterCopy(structureCheck_, {}, QString());
}

QVariantMap AudioDocument::previewMp4ChapterTitleEdit(const QVariantList& titles) const {
  return busy() ? waitForCheck()
                : engines_.planMp4ChapterCopy(structureCheck_, sonmill::mp4TitleEntries(titles), "title-edit");
}

QVariantMap AudioDocument::previewMp4ChapterEdit(const QVariantList& entries) const {
  return busy() ? waitForCheck() : engines_.planMp4ChapterCopy(structureCheck_, entries, "chapter-edit");
}

void AudioDocument::saveReviewedMp4ChapterListCopy(const QVariantMap& request, const QUrl& destination) {
  startMp4Copy("mp4-chapter-repair-copy", "Rechecking the reviewed MP4 chapter list and staging a new copy…",
               engines_.saveMp4ChapterListCopy, request, destination);
}

void AudioDocument::saveReviewedMp4ChapterTrackCopy(const QVariantMap& request, const QUrl& destination) {
  startMp4Copy("mp4-chapter-track-copy", "Rechecking the reviewed MP4 chapter text track and staging a new copy…",
               engines_.saveMp4ChapterCopy, request, destination);
}

void AudioDocument::saveReviewedMp4ChapterTitleCopy(const QVariantMap& request, const QUrl& destination) {
  startMp4Copy("mp4-chapter-title-copy",
               "Rechecking both reviewed MP4 chapter representations and staging a new copy…",
               engines_.saveMp4ChapterTitleCopy, request, destination);
}

void AudioDocument::saveReviewedMp4ChapterEditCopy(const QVariantMap& request, const QUrl& destination) {
  startMp4Copy("mp4-chapter-edit-copy",
               "Rechecking the reviewed MP4 chapter titles and timing, then staging a new copy…",
               engines_.saveMp4ChapterEditCopy, request, destination);
}

void AudioDocument::startMp4Copy(const QString& kind, const QString& runningStatus, const sonmill::CopyEngine& engine,
                                 const QVariantMap& request, const QUrl& destination) {
  if (busy()) return;
  if (!destination.isLocalFile()) {
    setStatus(QStringLiteral("Choose a local MP4 copy destination."), {});
    return;
  }
  const QString path = destination.toLocalFile();
  startJob(kind, runningStatus,
           [engine, request, path](const sonmill::CancelFlagRef& cancel) { return engine(request, path, cancel); });
}
