// Publishes "<name>.local" and the singer page as an HTTP service through
// DNS-SD, follows the replies and reports progress through its owner's url
// and status. An attempt not confirmed within 15 s is given up.
#pragma once

#include "service_advertising/dnssd_backend.h"
#include "service_advertising/lan_addresses.h"

#include <QObject>

#include <memory>

namespace kolo::qtquick {

// What the advertiser reads from and writes to the remote access object.
class AdvertiserOwner {
 public:
  virtual QString localName() const = 0;
  virtual int serverPort() const = 0;
  virtual QList<LanAddress> currentLanAddresses() const = 0;
  virtual void setAdvertisedState(const QString& url, const QString& status) = 0;
  virtual void announceChange() = 0;

 protected:
  ~AdvertiserOwner() = default;
};

class KoloServiceAdvertiser : public QObject {
 public:
  static constexpr int kConfirmationTimeoutMs = 15000;

  KoloServiceAdvertiser(AdvertiserOwner& owner, std::unique_ptr<DnsSdBackend> backend,
                        int confirmationTimeoutMs = kConfirmationTimeoutMs, QObject* parent = nullptr);
  ~KoloServiceAdvertiser() override;

  void start();
  void stop();
  QString addressKey() const { return addressKey_; }

 private:
  void recordReply(int code);
  void serviceReply(int code);
  void checkConfirmed();
  void fail(int code);
  void confirmationTimedOut(quint64 armedAt);

  AdvertiserOwner& owner_;
  std::unique_ptr<DnsSdBackend> backend_;
  int confirmationTimeoutMs_;
  bool attempting_ = false;
  int pendingRecords_ = 0;
  bool registered_ = false;
  bool failed_ = false;
  quint64 generation_ = 0;
  QString addressKey_;
};

}  // namespace kolo::qtquick
