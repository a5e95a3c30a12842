#include "records/orderings.h"

#include <QCollator>
#include <QMetaType>

#include <algorithm>
#include <tuple>

namespace kolo::records {
namespace {

// A positive "playedAt" number, or 0 for an entry that sorts last.
double positivePlayedAt(const QVariant& entry) {
  const QVariant value = entry.toMap().value(QStringLiteral("playedAt"));
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      const double seconds = value.toDouble();
      return seconds > 0 ? seconds : 0;
    }
    default:
      return 0;
  }
}

}  // namespace

void sortLibraryListRows(QList<LibraryListRow>& rows) {
  std::sort(rows.begin(), rows.end(), [](const LibraryListRow& a, const LibraryListRow& b) {
    return std::tie(a.artist, a.title, a.path) < std::tie(b.artist, b.title, b.path);
  });
}

void sortFolderFiles(QFileInfoList& files) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(files.begin(), files.end(), [&collator](const QFileInfo& a, const QFileInfo& b) {
    return collator.compare(a.fileName(), b.fileName()) < 0;
  });
}

bool playedAtSortsBefore(const QVariant& a, const QVariant& b) {
  const double first = positivePlayedAt(a);
  const double second = positivePlayedAt(b);
  return first > 0 && (second <= 0 || first < second);
}

void sortSessionHistoryEntries(QVariantList& entries) {
  std::sort(entries.begin(), entries.end(), playedAtSortsBefore);
}

int hotbarKeyNumber(const QString& key) {
  bool ok = false;
  const int number = key.mid(1).toInt(&ok, 10);
  return ok ? number : 999;
}

void sortFunctionKeyHotbarRows(QVariantList& rows) {
  std::sort(rows.begin(), rows.end(), [](const QVariant& a, const QVariant& b) {
    return hotbarKeyNumber(a.toMap().value(QStringLiteral("key")).toString()) <
           hotbarKeyNumber(b.toMap().value(QStringLiteral("key")).toString());
  });
}

}  // namespace kolo::records
