#include "program/splash.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace kolo::qtquick {

void setSplashProgress(QQmlApplicationEngine& splash, const QString& stage, double progress) {
  const auto roots = splash.rootObjects();
  if (roots.isEmpty()) return;
  roots.first()->setProperty("stage", stage);
  roots.first()->setProperty("progress", progress);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void finishSplash(QQmlApplicationEngine& splash) {
  for (QObject* root : splash.rootObjects()) {
    QMetaObject::invokeMethod(root, "finishSplash", Qt::DirectConnection);
    const int milliseconds = std::max(1, root->property("finishMilliseconds").toInt());
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace kolo::qtquick
