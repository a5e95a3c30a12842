// Waits for a window's next swapped frame, at most 2 s.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

namespace kolo::qmlbench {

// Wall time from now to the next swapped frame, in seconds.
inline double waitForFrame(QQuickWindow* window) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop frame;
  QObject::connect(window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
  QTimer::singleShot(2000, &frame, &QEventLoop::quit);
  window->requestUpdate();
  frame.exec();
  return clock.nsecsElapsed() / 1e9;
}

}  // namespace kolo::qmlbench
