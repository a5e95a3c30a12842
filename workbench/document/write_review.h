// The texts of the write confirmation: one row per modified key with its
// label and the value before and after, and the target's folder line.
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

QString writeReviewLabel(const QString& key, const QString& customNameStyle);

// The folder with the home folder at its start shown as "~".
QString homeShortenedFolder(const QString& folder, const QString& home);

// "song.cdg", else "song.CDG", beside "song.<ext>"; no other spelling.
bool pairedCdgExists(const QString& audioPath);

QString chaptersReviewText(const QVariantList& records);
QString lyricsReviewText(const QVariantList& records);
QString artworkReviewText(const QVariantList& pictures);
QString id3v1ReviewText(const QVariantMap& trailer);
QString dffNativeReviewText(const QVariantMap& native);
QString chapterRepairReviewText(const QVariantList& removed, bool rebuildContents);

struct CompatibilityReviewFacts {
  int version = 0;
  QVariantMap report;
  int reviewedPages = 0;
  bool legacy = false;
};
QString compatibilityReviewText(const CompatibilityReviewFacts& facts);

QVariantMap writeReviewRow(const QString& field, const QString& label, const QString& before, const QString& after);

}  // namespace sonmill
