// How an imported picture joins the "__artwork" draft.
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

struct ArtworkMerge {
  bool accepted = false;
  QString status;  // the refusal or the success sentence
  QVariantList artwork;
};

inline constexpr qint64 kMaxDraftArtworkBytes = 16777216;

// What QByteArray::fromBase64 would give, counted without decoding: it skips
// every byte outside the alphabet and keeps whole bytes of six-bit groups.
qint64 base64DecodedSize(const QString& text);

// What the window shows of a picture: its data URL (empty for a protected
// picture) and its decoded size.
struct PicturePreview {
  QString preview;
  qint64 size = 0;
};
PicturePreview picturePreview(const QVariantMap& item);

// Replaces the picture at `replaceIndex` (keeping its type and description)
// or adds one; refuses past 16 MiB of decoded pictures or a full APE tag.
ArtworkMerge mergeArtwork(const QVariantList& artwork, QVariantMap item, int replaceIndex,
                          const QString& containerFormat, const QString& tagKind);

}  // namespace sonmill
