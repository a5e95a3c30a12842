// Waiting in a test for work that finishes through the event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kolo::testing {

// Processes events until `done` holds; false after `limitMs` without it.
template <class Condition>
bool processEventsUntil(Condition done, qint64 limitMs = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace kolo::testing
