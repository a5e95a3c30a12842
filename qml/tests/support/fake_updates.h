// A recording stand-in for the update controller the update windows read.
#pragma once

#include <QQmlPropertyMap>
#include <QStringList>

namespace kolo::qmltest {

class FakeUpdates : public QQmlPropertyMap {
  Q_OBJECT

 public:
  explicit FakeUpdates(QObject* parent = nullptr);

  Q_INVOKABLE void checkForUpdates();
  Q_INVOKABLE void downloadUpdate();
  Q_INVOKABLE void cancelInstallation();
  Q_INVOKABLE void approveInstallAndRestart(const QString& version);
  Q_INVOKABLE void openReview();

  Q_INVOKABLE void reset();
  Q_INVOKABLE QStringList takeCalls();

 signals:
  void reviewRequested();

 private:
  QStringList calls_;
};

}  // namespace kolo::qmltest
