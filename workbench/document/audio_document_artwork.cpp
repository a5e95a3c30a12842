// Pictures of the draft: shown, imported, replaced, described, removed and
// extracted within the limits of the file's tag.
#include "document/artwork_merge.h"
#include "document/audio_document.h"
#include "worker/field_keys.h"

namespace {

constexpr qsizetype kMaxPictures = 64;
constexpr int kMaxPictureType = 20;
constexpr qsizetype kMaxDescriptionLength = 1024;

}  // namespace

QVariantList AudioDocument::artwork() const {
  QVariantList shown = fields().value(sonmill::kArtworkKey).toList();
  for (QVariant& element : shown) {
    QVariantMap item = element.toMap();
    const sonmill::PicturePreview shownPicture = sonmill::picturePreview(item);
    item.insert("preview", shownPicture.preview);
    item.insert("size", shownPicture.size);
    element = item;
  }
  return shown;
}

bool AudioDocument::artworkWritable() const {
  return loaded() && !conversionLocksMetadata() && !chapterRepairStaged() &&
         originalMetadata_.value("artworkWritable", true).toBool();
}

// The picture at `index` of the draft, when it may be edited.
bool AudioDocument::editablePicture(qsizetype index) const {
  const QVariantList pictures = drafts_.value(sonmill::kArtworkKey).toList();
  return artworkWritable() && index >= 0 && index < pictures.size() &&
         !pictures[index].toMap().value("readOnly").toBool();
}

void AudioDocument::importArtwork(const QUrl& path) {
  if (busy() || !artworkWritable() || !path.isLocalFile()) return;
  if (drafts_.value(sonmill::kArtworkKey).toList().size() >= kMaxPictures) {
    setStatus(QStringLiteral("At most 64 pictures are supported."), {});
    return;
  }
  startArtworkImport(-1, path.toLocalFile(), QStringLiteral("Checking artwork…"));
}

void AudioDocument::replaceArtwork(int index, const QUrl& path) {
  if (busy() || !editablePicture(index) || !path.isLocalFile()) return;
  startArtworkImport(index, path.toLocalFile(), QStringLiteral("Checking replacement artwork…"));
}

void AudioDocument::startArtworkImport(int index, const QString& path, const QString& runningStatus) {
  pendingArtworkIndex_ = index;
  const auto load = engines_.loadArtworkImage;
  startJob(QStringLiteral("artwork-import"), runningStatus,
           [load, path](const sonmill::CancelFlagRef& cancel) { return load(path, cancel); });
}

void AudioDocument::removeArtwork(int index) {
  if (busy() || !editablePicture(index)) return;
  QVariantList pictures = drafts_.value(sonmill::kArtworkKey).toList();
  pictures.removeAt(index);
  drafts_.insert(sonmill::kArtworkKey, pictures);
  emit fieldsChanged();
}

bool AudioDocument::setArtworkInfo(int index, int type, const QString& description) {
  if (busy() || !artworkWritable()) return false;
  QVariantList pictures = drafts_.value(sonmill::kArtworkKey).toList();
  if (index < 0 || index >= pictures.size() || type < 0 || type > kMaxPictureType) return false;
  if (description.size() > kMaxDescriptionLength || description.contains(QChar(0))) return false;
  if (containerFormat_ == "Mp4" && (type != 0 || !description.isEmpty())) return false;
  if (tagKind_ == "Ape")
    for (qsizetype i = 0; i < pictures.size(); ++i)
      if (i != index && pictures[i].toMap().value("type").toInt() == type) return false;
  QVariantMap item = pictures[index].toMap();
  if (item.value("readOnly").toBool()) return false;
  item.insert("type", type);
  item.insert("description", description);
  pictures[index] = item;
  drafts_.insert(sonmill::kArtworkKey, pictures);
  emit fieldsChanged();
  return true;
}

void AudioDocument::extractArtwork(int index, const QUrl& destination) {
  const QVariantList pictures = fields().value(sonmill::kArtworkKey).toList();
  if (busy() || index < 0 || index >= pictures.size() || !destination.isLocalFile()) return;
  const QVariantMap item = pictures[index].toMap();
  const QString path = destination.toLocalFile();
  const auto extract = engines_.extractArtworkFile;
  startJob(QStringLiteral("artwork-extract"), QStringLiteral("Extracting artwork…"),
           [extract, item, path](const sonmill::CancelFlagRef& cancel) { return extract(item, path, cancel); });
}
