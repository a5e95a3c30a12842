#include "document/artwork_merge.h"

namespace sonmill {
namespace {

qint64 decodedSize(const QVariantMap& item) { return base64DecodedSize(item.value("data").toString()); }

}  // namespace

qint64 base64DecodedSize(const QString& text) {
  qint64 symbols = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    symbols += (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
  }
  return symbols * 6 / 8;
}

ArtworkMerge mergeArtwork(const QVariantList& artwork, QVariantMap item, int replaceIndex,
                          const QString& containerFormat, const QString& tagKind) {
  ArtworkMerge merge;
  const bool replacing = replaceIndex >= 0 && replaceIndex < artwork.size();
  qint64 total = decodedSize(item);
  for (qsizetype i = 0; i < artwork.size(); ++i)
    if (i != replaceIndex) total += decodedSize(artwork[i].toMap());
  if (total > kMaxDraftArtworkBytes) {
    merge.status = QStringLiteral("Artwork draft exceeds 16 MiB; the added image was refused.");
    return merge;
  }
  if (containerFormat == "Mp4") item.insert("type", 0);
  merge.artwork = artwork;
  if (replacing) {
    const QVariantMap old = artwork[replaceIndex].toMap();
    item.insert("type", old.value("type"));
    item.insert("description", old.value("description"));
    merge.artwork[replaceIndex] = item;
    merge.status = QStringLiteral("Artwork replaced in the draft. Review before writing or saving.");
  } else {
    if (tagKind == "Ape") {
      if (artwork.size() >= 21) {
        merge.artwork.clear();
        merge.status = QStringLiteral("APE permits one image per type; replace an existing picture.");
        return merge;
      }
      QList<int> used;
      for (const QVariant& picture : artwork) used.append(picture.toMap().value("type").toInt());
      int type = 3;
      if (used.contains(3))
        for (type = 0; used.contains(type); ++type) {
        }
      item.insert("type", type);
    }
    merge.artwork.append(item);
    merge.status = QStringLiteral("Artwork added to the draft. Review before writing or saving.");
  }
  merge.accepted = true;
  return merge;
}

}  // namespace sonmill
