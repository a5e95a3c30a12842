// The per-singer states of the event ("event/singerStates").
#pragma once

#include <QHash>
#include <QSettings>
#include <QString>

namespace kolo::qtquick {

// Singer number (above 0) to "Ready", "Away" or "Skipped".
using EventSingerStates = QHash<int, QString>;

// Keys must be plain decimal digits naming a number above 0 and values one
// of the three states exactly; other entries are dropped.
EventSingerStates readEventSingerStates(const QSettings& store);
void writeEventSingerStates(QSettings& store, const EventSingerStates& states);

}  // namespace kolo::qtquick
