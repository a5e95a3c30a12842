// Custom text fields of a tag: the rows the window lists and the rules of a
// custom edit, which depend on the source's name style.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

// The source rows merged by exact name, then each "__custom" draft applied.
QVariantList customFieldRows(const QVariantList& sourceRows, const QVariantMap& customDrafts);

// The name as stored: for "mp4" an iTunes freeform name without a further ":"
// loses its "----:com.apple.iTunes:" prefix.
QString storedCustomName(const QString& name, const QString& style);
bool customNameAcceptable(const QString& name, const QString& style, const QStringList& reserved);
bool customValuesAcceptable(const QVariantList& values, const QString& style, bool multiple);

// Names compare exactly for "id3", "mp4" and "caf", ignoring case otherwise.
bool sameCustomName(const QString& a, const QString& b, const QString& style);

struct CustomEdit {
  enum Outcome { Accepted, Rejected, ReadOnly, TooMany } outcome = Rejected;
  QVariantMap customDrafts;  // the new "__custom" section when accepted
};

inline constexpr int kMaxCustomDrafts = 128;

// One custom edit against the source report and the current "__custom" drafts.
CustomEdit editCustomValues(const QVariantMap& original, const QVariantMap& customDrafts, const QString& name,
                            const QVariantList& values);

}  // namespace sonmill
