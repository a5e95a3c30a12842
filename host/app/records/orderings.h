#pragma once
// Every sort order of the operator state. Plain comparison sorts without
// stability: rows that compare equal may come out in either order.
#include "records/export_rows.h"

#include <QFileInfoList>
#include <QVariant>
#include <QVariantList>

namespace kolo::records {

// 1. Library song list: artist, then title, then path, each compared by
// UTF-16 code units (upper case before lower case, empty first).
void sortLibraryListRows(QList<LibraryListRow>& rows);

// 2. File editor folder: file name under the default locale's collation,
// case ignored.
void sortFolderFiles(QFileInfoList& files);

// 3. Session snapshot "history" entries (variant maps): ascending
// "playedAt"; a missing, non-numeric or not positive time sorts after every
// positive one.
bool playedAtSortsBefore(const QVariant& a, const QVariant& b);
void sortSessionHistoryEntries(QVariantList& entries);

// 4. F-key hotbar rows: the number after the first character of "key"; a key
// that does not read as a decimal integer counts as 999.
int hotbarKeyNumber(const QString& key);
void sortFunctionKeyHotbarRows(QVariantList& rows);

}  // namespace kolo::records
