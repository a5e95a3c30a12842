// The performed history as the operator state publishes it.
#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

struct HistoryState {
  // Rebuilt together, position for position: newest first, at most 2000.
  QVariantList rows;
  QStringList lines;
  QList<int> order;  // core history index of each position
  quint64 builtRevision = 0;
  QVariantMap builtVenueRecords;
  int generation = 0;
  QVariantList publishedRows;
  QStringList publishedLines;
  bool dialogVisible = false;
};

}  // namespace kolo::qtquick
