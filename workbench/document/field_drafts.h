// The rules by which the document edits the standard fields of its draft
// map; pure functions over the draft, the loaded fields and the source report.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace sonmill {

struct EditRejection {
  QString status;
  QString error;
};

inline const QString kEditNotAccepted = QStringLiteral("Edit not accepted.");
inline const QString kValuesRejected = QStringLiteral("Values rejected.");
inline const QString kCustomFieldRejected = QStringLiteral("Custom field rejected.");
inline const QString kChangesStaged = QStringLiteral("Metadata changes staged.");

// At most 64 entries, each a non-empty text of at most 4,096 units without NUL.
bool valueListAcceptable(const QVariantList& values);

// Why a single value may not be stored for `key`, if it may not.
std::optional<EditRejection> checkFieldValue(const QString& key, const QString& value, const QVariantMap& original,
                                             const QVariantMap& drafts);
std::optional<EditRejection> checkFieldValues(const QVariantList& values, const QVariantMap& original);

// Stores a checked value; false when the draft already held it.
bool applyFieldValue(QVariantMap& drafts, const QString& key, const QString& value);
void applyFieldValues(QVariantMap& drafts, const QString& key, const QVariantList& values, const QVariantMap& original);

// What the window shows: the drafts, or the staged conversion's target.
QVariantMap fieldsView(const QVariantMap& drafts, const QVariantMap& compatibilityReport, bool compatibilityStaged);

QVariantList fieldValuesOf(const QString& key, const QVariantMap& drafts, const QVariantMap& loaded,
                           const QVariantMap& original, const QVariantMap& details, bool compatibilityStaged);

// Custom rows grouped by "key", their "values" concatenated in row order.
QMap<QString, QVariantList> customValuesByName(const QVariantList& rows);

// Staged keys, standard keys, "custom:" names, then the record sections.
QStringList modifiedFieldKeys(const QVariantMap& fields, const QVariantMap& drafts, const QVariantMap& loaded,
                              const QVariantMap& original, const QVariantList& customRows, bool compatibilityStaged);

// Trimmed, and for every key but "comment" inner white space runs folded to one space.
QString cleanedSpacing(const QString& key, const QString& value);

// "1. a\n2. b"; "(Removed)" for an empty list.
QString valuesReviewText(const QVariantList& values);

}  // namespace sonmill
