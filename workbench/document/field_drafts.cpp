#include "document/field_drafts.h"

#include "worker/field_keys.h"


namespace sonmill {
namespace {

constexpr qsizetype kMaxValueUnits = 4096;
constexpr qsizetype kMaxValues = 64;

bool cafSeparated(const QVariantMap& original) { return original.value("valueSeparator").toString() == ","; }

}  // namespace

bool valueListAcceptable(const QVariantList& values) {
  if (values.size() > kMaxValues) return false;
  for (const QVariant& value : values) {
    if (value.typeId() != QMetaType::QString) return false;
    const QString text = value.toString();
    if (text.isEmpty() || text.size() > kMaxValueUnits || text.contains(QChar(0))) return false;
  }
  return true;
}

std::optional<EditRejection> checkFieldValue(const QString& key, const QString& value, const QVariantMap& original,
                                             const QVariantMap& drafts) {
  if (value.size() > kMaxValueUnits || value.contains(QChar(0)))
    return EditRejection{kEditNotAccepted,
                         QStringLiteral("%1 must contain at most 4,096 characters and no NUL. The accepted value was "
                                        "preserved.")
                             .arg(key)};
  if (cafSeparated(original) && original.value("multiWritableFields").toStringList().contains(key) &&
      value.contains(',') && value != drafts.value(key).toString())
    return EditRejection{kEditNotAccepted,
                         QStringLiteral("CAF separates values with commas; use Values for separate entries.")};
  return std::nullopt;
}

std::optional<EditRejection> checkFieldValues(const QVariantList& values, const QVariantMap& original) {
  if (!valueListAcceptable(values))
    return EditRejection{kValuesRejected, QStringLiteral("Use up to 64 nonempty values of at most 4,096 characters each.")};
  if (cafSeparated(original))
    for (const QVariant& value : values)
      if (value.toString().contains(','))
        return EditRejection{kValuesRejected, QStringLiteral("CAF separates values with commas; each individual value "
                                                             "must not contain a comma.")};
  return std::nullopt;
}

bool applyFieldValue(QVariantMap& drafts, const QString& key, const QString& value) {
  QVariantMap lists = drafts.value(kValuesKey).toMap();
  if (drafts.value(key).toString() == value && !lists.contains(key)) return false;
  lists.remove(key);
  drafts.insert(kValuesKey, lists);
  drafts.insert(key, value);
  return true;
}

void applyFieldValues(QVariantMap& drafts, const QString& key, const QVariantList& values, const QVariantMap& original) {
  QVariantMap lists = drafts.value(kValuesKey).toMap();
  if (values == original.value("multiple").toMap().value(key).toList())
    lists.remove(key);
  else
    lists.insert(key, values);
  drafts.insert(kValuesKey, lists);
  drafts.insert(key, values.isEmpty() ? QString() : values.first().toString());
}

QVariantMap fieldsView(const QVariantMap& drafts, const QVariantMap& compatibilityReport, bool compatibilityStaged) {
  if (!compatibilityStaged) return drafts;
  const QVariantMap target = compatibilityReport.value("target").toMap();
  QVariantMap view = target.value("fields").toMap();
  view.insert(kArtworkKey, target.value("artwork"));
  view.insert(kLyricsKey, target.value("lyrics"));
  view.insert(kValuesKey, QVariantMap());
  view.insert(kCustomKey, QVariantMap());
  return view;
}

QVariantList fieldValuesOf(const QString& key, const QVariantMap& drafts, const QVariantMap& loaded,
                           const QVariantMap& original, const QVariantMap& details, bool compatibilityStaged) {
  if (compatibilityStaged) return details.value("multiple").toMap().value(key).toList();
  const QVariantMap lists = drafts.value(kValuesKey).toMap();
  if (lists.contains(key)) return lists.value(key).toList();
  const QString draft = drafts.value(key).toString();
  if (draft == loaded.value(key).toString()) return original.value("multiple").toMap().value(key).toList();
  if (draft.isEmpty()) return {};
  return {draft};
}

QMap<QString, QVariantList> customValuesByName(const QVariantList& rows) {
  QMap<QString, QVariantList> byName;
  for (const QVariant& row : rows) {
    const QVariantMap record = row.toMap();
    byName[record.value("key").toString()] += record.value("values").toList();
  }
  return byName;
}

QStringList modifiedFieldKeys(const QVariantMap& fields, const QVariantMap& drafts, const QVariantMap& loaded,
                              const QVariantMap& original, const QVariantList& customRows, bool compatibilityStaged) {
  QStringList modified;
  for (const QString& staged : {kId3Key, kId3v1Key, kDffKey, kChapterRepairKey})
    if (drafts.contains(staged)) modified.append(staged);
  const QVariantMap lists = drafts.value(kValuesKey).toMap();
  for (const QString& key : editableFieldKeys())
    if (fields.value(key) != loaded.value(key) || lists.contains(key)) modified.append(key);
  if (!compatibilityStaged) {
    const QVariantMap custom = drafts.value(kCustomKey).toMap();
    for (auto it = custom.cbegin(); it != custom.cend(); ++it) modified.append("custom:" + it.key());
  } else {
    // The source's names, then those only the converted rows have.
    const auto before = customValuesByName(original.value("custom").toList());
    const auto after = customValuesByName(customRows);
    QStringList names = before.keys();
    for (const QString& name : after.keys())
      if (!before.contains(name)) names.append(name);
    for (const QString& name : names)
      if (before.contains(name) != after.contains(name) || before.value(name) != after.value(name))
        modified.append("custom:" + name);
  }
  for (const QString& section : {kArtworkKey, kChaptersKey, kLyricsKey})
    if (fields.value(section) != loaded.value(section)) modified.append(section);
  return modified;
}

QString cleanedSpacing(const QString& key, const QString& value) {
  if (key == "comment") return value.trimmed();
  return value.simplified();
}

QString valuesReviewText(const QVariantList& values) {
  if (values.isEmpty()) return QStringLiteral("(Removed)");
  QStringList lines;
  for (qsizetype i = 0; i < values.size(); ++i) lines.append(QStringLiteral("%1. %2").arg(i + 1).arg(values[i].toString()));
  return lines.join('\n');
}

}  // namespace sonmill
