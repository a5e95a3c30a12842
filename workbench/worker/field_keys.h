// The vocabulary of a draft: the editable field keys, the section keys, the
// projection of a tag report into a draft, and the filename preview request.
#pragma once

#include "json/json.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

inline const QString kValuesKey = QStringLiteral("__values");
inline const QString kCustomKey = QStringLiteral("__custom");
inline const QString kArtworkKey = QStringLiteral("__artwork");
inline const QString kLyricsKey = QStringLiteral("__lyrics");
inline const QString kChaptersKey = QStringLiteral("__chapters");
inline const QString kId3Key = QStringLiteral("__id3");
inline const QString kId3v1Key = QStringLiteral("__id3v1");
// Companions of the staged ID3 reviews: approved hashes that never reach the tag library.
inline const QString kId3ExpectedKey = QStringLiteral("__id3Expected");
inline const QString kId3v1ExpectedKey = QStringLiteral("__id3v1Expected");
inline const QString kDffKey = QStringLiteral("__dff");
inline const QString kDffExpectedKey = QStringLiteral("__dffExpected");
inline const QString kChapterRepairKey = QStringLiteral("__chapterRepair");

// The 22 editable keys; every loop over standard fields runs in this order.
const QStringList& editableFieldKeys();
// The first seven, which batch edits and ID3v1 use.
const QStringList& standardFieldKeys();

// True when every editable key is missing or blank after trimming: the write
// that the empty-write guard refuses.
bool allEditableFieldsBlank(const QVariantMap& fields);

// A tag report's "fields", "artwork", "lyrics" and "chapters" as a draft;
// "__lyrics" and "__chapters" only when the report has them.
QVariantMap projectDraftFields(const kolo::json::Value& report);

QVariantList artworkCompareForm(const QVariantList& artwork);
QList<QByteArray> lyricsCompareForm(const QVariantList& lyrics);

// The tag library's answer for the draft's fields under `templateText`:
// "ok", "filename" and "error".
QVariantMap previewFilename(const QVariantMap& fields, const QString& templateText, const QString& extension);

}  // namespace sonmill
