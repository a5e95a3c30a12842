// How phones in the venue reach the singer request server: LAN access,
// DNS-SD advertising and the local name, the audience QR card's mode and
// placement, and from the server's state the page address `url` and one
// status sentence. The QR placard is printed and saved from here too.
#pragma once

#include "service_advertising/service_advertiser.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QTimer;

namespace kolo::qtquick {

class KoloRemoteAccess : public QObject, private AdvertiserOwner {
  Q_OBJECT
  Q_PROPERTY(bool lanEnabled READ lanEnabled WRITE setLanEnabled NOTIFY changed)
  Q_PROPERTY(bool advertise READ advertise WRITE setAdvertise NOTIFY changed)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
  Q_PROPERTY(int qrMode READ qrMode WRITE setQrMode NOTIFY changed)
  Q_PROPERTY(int corner READ corner WRITE setCorner NOTIFY changed)
  Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
  Q_PROPERTY(int positionX READ positionX NOTIFY changed)
  Q_PROPERTY(int positionY READ positionY NOTIFY changed)
  Q_PROPERTY(bool customPosition READ customPosition NOTIFY changed)
  Q_PROPERTY(QString url READ url NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QString exportStatus READ exportStatus NOTIFY exportStatusChanged)
  Q_PROPERTY(QStringList printers READ printers NOTIFY printersChanged)

 public:
  // Where the LAN addresses and DNS-SD come from; the system's by default.
  struct Platform {
    std::function<QList<LanAddress>()> addresses;
    std::unique_ptr<DnsSdBackend> dnsSd;
  };
  static Platform systemPlatform();

  explicit KoloRemoteAccess(QObject* parent = nullptr);
  KoloRemoteAccess(Platform platform, QObject* parent);
  ~KoloRemoteAccess() override;

  bool lanEnabled() const { return lanEnabled_; }
  bool advertise() const { return advertise_; }
  QString name() const { return name_; }
  int qrMode() const { return qrMode_; }
  int corner() const { return corner_; }
  int size() const { return size_; }
  int positionX() const { return positionX_; }
  int positionY() const { return positionY_; }
  bool customPosition() const { return customPosition_; }
  QString url() const { return url_; }
  QString status() const { return status_; }
  QString exportStatus() const { return exportStatus_; }
  QStringList printers() const { return printers_; }

  void setLanEnabled(bool value);
  void setAdvertise(bool value);
  void setName(const QString& text);
  void setQrMode(int value);
  void setCorner(int value);
  void setSize(int value);
  Q_INVOKABLE void setPosition(int x, int y);
  Q_INVOKABLE void resetPosition();

  Q_INVOKABLE void refreshPrinters();
  Q_INVOKABLE bool saveQr(const QUrl& file);
  Q_INVOKABLE bool printQr(const QString& printerName);

  QJsonObject remoteAccessPreferencesJson() const;
  // Replaces all nine values; announces only `changed`.
  void applyRemoteAccessPreferences(const QJsonObject& doc);

  // Loopback only when KOLO_REMOTE_LOOPBACK is set at all, or when LAN
  // access is off and KOLO_REMOTE_LAN is not set.
  bool remoteNetworkModeFromEnvironment() const;

  void setServerState(bool running, int port, bool loopbackOnly);
  void serverStopped();
  void refreshStatus();
  bool serverRunning() const { return serverRunning_; }
  int serverPort() const override { return serverPort_; }

  static constexpr int kAddressWatchMs = 10000;

 signals:
  void changed();
  void policyChanged();
  void exportStatusChanged();
  void preferencesChanged();
  void printersChanged();

 private:
  QString localName() const override { return name_; }
  QList<LanAddress> currentLanAddresses() const override { return addresses_(); }
  void setAdvertisedState(const QString& url, const QString& status) override;
  void announceChange() override { emit changed(); }

  void setExportStatus(const QString& text);
  void storePolicy(bool& member, bool value);
  void storePreference(int& member, int value);
  void checkAddresses();

  bool lanEnabled_ = false;
  bool advertise_ = true;
  QString name_ = QStringLiteral("kolo");
  int qrMode_ = 0;
  int corner_ = 3;
  int size_ = 220;
  int positionX_ = 24;
  int positionY_ = 24;
  bool customPosition_ = false;
  QString url_;
  QString status_;
  QString exportStatus_;
  QStringList printers_;

  bool serverRunning_ = false;
  int serverPort_ = 80;
  bool loopbackOnly_ = true;

  std::function<QList<LanAddress>()> addresses_;
  KoloServiceAdvertiser* advertiser_ = nullptr;
  QTimer* addressWatch_ = nullptr;
};

}  // namespace kolo::qtquick
