#include "document/artwork_merge.h"

#include <algorithm>

namespace sonmill {
namespace {

qint64 decodedSize(const QVariantMap& item) { return base64DecodedSize(item.value("data").toString()); }

}  // namespace

namespace {

// Base64 symbols among `count` units, each copied to `out` when it is given.
// Branch-free with narrow counters, in blocks whose count cannot overflow
// them, so that the compiler vectorises the loop.
qint64 countSymbols(const ushort* units, qsizetype count, ushort* out) {
  constexpr qsizetype kBlock = 65535;
  qint64 symbols = 0;
  for (qsizetype start = 0; start < count; start += kBlock) {
    const qsizetype end = std::min(count, start + kBlock);
    ushort block = 0;
    for (qsizetype i = start; i < end; ++i) {
      const ushort u = units[i];
      if (out) out[i] = u;
      block += (ushort(u - 'A') < 26) | (ushort(u - 'a') < 26) | (ushort(u - '0') < 10) | (u == '+') | (u == '/');
    }
    symbols += block;
  }
  return symbols;
}

}  // namespace

qint64 base64DecodedSize(const QString& text) { return countSymbols(text.utf16(), text.size(), nullptr) * 6 / 8; }

PicturePreview picturePreview(const QVariantMap& item) {
  const QString data = item.value("data").toString();
  if (item.value("readOnly").toBool()) return {QString(), base64DecodedSize(data)};
  // The data URL is written while the size is counted: one pass over
  // up to 24 MiB of text instead of two.
  const QString prefix = QStringLiteral("data:") + item.value("mime").toString() + QStringLiteral(";base64,");
  QString preview(prefix.size() + data.size(), Qt::Uninitialized);
  ushort* out = reinterpret_cast<ushort*>(preview.data());
  std::copy(prefix.utf16(), prefix.utf16() + prefix.size(), out);
  return {preview, countSymbols(data.utf16(), data.size(), out + prefix.size()) * 6 / 8};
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
