// The calls the service advertiser makes of a DNS-SD service, one attempt at
// a time: a connection, address records on it, one HTTP service. Replies
// arrive later on the GUI thread through the handlers.
#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <climits>
#include <functional>
#include <memory>

namespace kolo::qtquick {

// DNS-SD error codes the advertiser names.
constexpr int kDnsSdNameConflict = -65548;
constexpr int kDnsSdPolicyDenied = -65570;
constexpr int kDnsSdNotPermitted = -65571;
// Returned by createConnection when there is no DNS-SD service to talk to.
constexpr int kDnsSdServiceAbsent = INT_MIN;

class DnsSdBackend {
 public:
  struct Handlers {
    std::function<void(int code)> recordReply;
    std::function<void(int code)> serviceReply;
    // A failure while reading replies.
    std::function<void(int code)> processingFailed;
  };

  virtual ~DnsSdBackend() = default;
  // Every entry point the attempt needs was found.
  virtual bool available() const = 0;
  virtual void setHandlers(Handlers handlers) = 0;
  // Each returns 0 on success, else an error code; nothing is released on failure.
  virtual int createConnection() = 0;
  virtual int registerAddress(quint32 interfaceIndex, const QString& localName, const QHostAddress& ipv4) = 0;
  virtual int registerService(const QString& localName, quint16 port) = 0;
  // Withdraws everything registered; never called from inside a handler.
  virtual void release() = 0;
};

// The library with base name "dnssd" when it has the six entry points, else
// the system's Avahi client; either may turn out unavailable.
std::unique_ptr<DnsSdBackend> systemDnsSdBackend();

}  // namespace kolo::qtquick
