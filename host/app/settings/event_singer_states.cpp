#include "settings/event_singer_states.h"

#include "settings/setting_if_changed.h"

#include <QVariantMap>

namespace kolo::qtquick {
namespace {

const QString singerStatesKey = QStringLiteral("event/singerStates");

bool isSingerState(const QString& text) {
  return text == QLatin1String("Ready") || text == QLatin1String("Away") || text == QLatin1String("Skipped");
}

// Strict digits: QString::toInt would also take " 7" and "+7".
int singerNumber(const QString& key) {
  for (QChar c : key) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  }
  bool ok = false;
  const int number = key.toInt(&ok, 10);
  return ok ? number : 0;
}

}  // namespace

EventSingerStates readEventSingerStates(const QSettings& store) {
  EventSingerStates states;
  const QVariantMap stored = store.value(singerStatesKey).toMap();
  for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
    const int number = singerNumber(entry.key());
    const QString state = entry.value().toString();
    if (number > 0 && isSingerState(state)) states.insert(number, state);
  }
  return states;
}

void writeEventSingerStates(QSettings& store, const EventSingerStates& states) {
  QVariantMap stored;
  for (auto entry = states.cbegin(); entry != states.cend(); ++entry) {
    stored.insert(QString::number(entry.key()), entry.value());
  }
  setSettingIfChanged(store, singerStatesKey, stored);
}

}  // namespace kolo::qtquick
