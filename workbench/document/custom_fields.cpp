#include "document/custom_fields.h"

#include "document/field_drafts.h"
#include "worker/karaoke_provider.h"

namespace sonmill {
namespace {

constexpr qsizetype kMaxNameUnits = 128;

bool allInRange(const QString& text, char16_t low, char16_t high) {
  for (const QChar c : text)
    if (c.unicode() < low || c.unicode() > high) return false;
  return true;
}

bool hasSpaceAtEnds(const QString& text) {
  return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

bool mp4NameAcceptable(const QString& name) {
  if (!name.startsWith("----:")) return !name.contains(':');
  const QString rest = name.mid(5);
  const qsizetype colon = rest.indexOf(':');
  if (colon < 1 || colon >= rest.size() - 1) return false;
  return !hasSpaceAtEnds(rest.left(colon)) && !hasSpaceAtEnds(rest.mid(colon + 1));
}

}  // namespace

QVariantList customFieldRows(const QVariantList& sourceRows, const QVariantMap& customDrafts) {
  QVariantList rows;
  for (const QVariant& row : sourceRows) {
    const QVariantMap record = row.toMap();
    const QString key = record.value("key").toString();
    qsizetype existing = -1;
    for (qsizetype i = 0; i < rows.size() && existing < 0; ++i)
      if (rows[i].toMap().value("key").toString() == key) existing = i;
    if (existing < 0) {
      rows.append(record);
      continue;
    }
    QVariantMap merged = rows[existing].toMap();
    merged.insert("values", merged.value("values").toList() + record.value("values").toList());
    merged.insert("readOnly", merged.value("readOnly").toBool() || record.value("readOnly").toBool());
    rows[existing] = merged;
  }
  for (auto it = customDrafts.cbegin(); it != customDrafts.cend(); ++it) {
    qsizetype index = -1;
    for (qsizetype i = 0; i < rows.size() && index < 0; ++i)
      if (rows[i].toMap().value("key").toString() == it.key()) index = i;
    QVariantMap row;
    if (index < 0) {
      row = {{"key", it.key()}, {"readOnly", false}};
    } else {
      row = rows[index].toMap();
    }
    const QVariantList values = it.value().toList();
    row.insert("values", values);
    row.insert("modified", true);
    row.insert("removed", values.isEmpty());
    if (index < 0)
      rows.append(row);
    else
      rows[index] = row;
  }
  return rows;
}

QString storedCustomName(const QString& name, const QString& style) {
  if (style == "mp4" && name.startsWith(kMp4FreeformPrefix)) {
    const QString rest = name.mid(kMp4FreeformPrefix.size());
    if (!rest.contains(':')) return rest;
  }
  return name;
}

bool customNameAcceptable(const QString& name, const QString& style, const QStringList& reserved) {
  if (name.isEmpty() || name.size() > kMaxNameUnits || hasSpaceAtEnds(name)) return false;
  for (const QChar c : name)
    if (c.unicode() == 0 || c.category() == QChar::Other_Control) return false;
  if (style == "ape" && (name.size() < 2 || !allInRange(name, 0x20, 0x7E))) return false;
  if (style == "vorbis" &&
      (!allInRange(name, 0x20, 0x7D) || name.contains('=') || name.startsWith("RATING:", Qt::CaseInsensitive)))
    return false;
  const Qt::CaseSensitivity reservedCase = style == "caf" ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (reserved.contains(name, reservedCase)) return false;
  if (style == "caf") {
    const bool upper = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isUpper(); });
    if (!upper || name.startsWith('.') || name.endsWith(" date")) return false;
  }
  if (style == "mp4" && !mp4NameAcceptable(name)) return false;
  return true;
}

bool customValuesAcceptable(const QVariantList& values, const QString& style, bool multiple) {
  if (!valueListAcceptable(values) || (values.size() > 1 && !multiple)) return false;
  if (style == "caf")
    for (const QVariant& value : values)
      if (value.toString().contains(',')) return false;
  return true;
}

bool sameCustomName(const QString& a, const QString& b, const QString& style) {
  return a.compare(b, customNamesCaseSensitive(style) ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

CustomEdit editCustomValues(const QVariantMap& original, const QVariantMap& customDrafts, const QString& name,
                            const QVariantList& values) {
  CustomEdit edit;
  const QString style = original.value("customNameStyle").toString();
  const QString candidate = storedCustomName(name, style);
  if (!customNameAcceptable(candidate, style, original.value("reservedCustomNames").toStringList()) ||
      !customValuesAcceptable(values, style, original.value("customMultiple").toBool()))
    return edit;

  QString stored = candidate;
  QVariantList fileValues;
  for (const QVariant& row : original.value("custom").toList()) {
    const QVariantMap record = row.toMap();
    const QString key = record.value("key").toString();
    if (!sameCustomName(key, candidate, style)) continue;
    if (record.value("readOnly").toBool()) {
      edit.outcome = CustomEdit::ReadOnly;
      return edit;
    }
    stored = key;
    fileValues += record.value("values").toList();
  }
  if (!customNamesCaseSensitive(style))
    for (auto it = customDrafts.cbegin(); it != customDrafts.cend(); ++it)
      if (it.key().compare(candidate, Qt::CaseInsensitive) == 0) stored = it.key();

  QVariantMap drafts = customDrafts;
  if (fileValues == values)
    drafts.remove(stored);
  else
    drafts.insert(stored, values);
  if (drafts.size() > kMaxCustomDrafts) {
    edit.outcome = CustomEdit::TooMany;
    return edit;
  }
  edit.outcome = CustomEdit::Accepted;
  edit.customDrafts = drafts;
  return edit;
}

}  // namespace sonmill
