#pragma once
// The update controller as the application object uses it. Checking, download
// and installation come with the signed update feed; until then checks stay
// disabled and nothing is ever pending.
#include <QObject>
#include <QString>

#include <functional>

class KoloUpdateController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
  Q_PROPERTY(QString channel READ channel WRITE setChannel NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
  Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY changed)
  Q_PROPERTY(QString downloadedPath READ downloadedPath NOTIFY changed)

 public:
  // The four operations the host lends the controller.
  struct HostActions {
    std::function<bool(QString& error, const QString& snapshotFolder)> dataSnapshot;
    std::function<QString()> restartBlocker;
    std::function<void()> prepareForRestart;
    std::function<void()> quitNow;
  };

  KoloUpdateController() = default;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  QString channel() const { return channel_; }
  void setChannel(const QString& channel);
  QString status() const { return {}; }
  bool busy() const { return false; }
  bool updateAvailable() const { return false; }
  QString availableVersion() const { return {}; }
  QString downloadedPath() const { return {}; }
  bool startupConfirmationPending() const { return false; }
  QString confirmationError() const { return {}; }

  void setHostActions(HostActions actions) { actions_ = std::move(actions); }

  Q_INVOKABLE void checkForUpdates() {}
  Q_INVOKABLE void downloadUpdate() {}
  Q_INVOKABLE void cancelInstallation() {}
  void confirmHealthyStartup() {}

 signals:
  void changed();
  void reviewRequested();

 private:
  bool enabled_ = false;
  QString channel_ = QStringLiteral("stable");
  HostActions actions_;
};
