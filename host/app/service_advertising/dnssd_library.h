// DNS-SD through a client library found at run time by its base name.
#pragma once

#include "service_advertising/dnssd_backend.h"
#include "service_advertising/dnssd_entry_points.h"

#include <QLibrary>
#include <QObject>

class QSocketNotifier;

namespace kolo::qtquick {

class DnsSdLibraryBackend final : public QObject, public DnsSdBackend {
 public:
  // `library`: a base name such as "dnssd" or a file path.
  explicit DnsSdLibraryBackend(const QString& library);
  ~DnsSdLibraryBackend() override;

  bool available() const override;
  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  int createConnection() override;
  int registerAddress(quint32 interfaceIndex, const QString& localName, const QHostAddress& ipv4) override;
  int registerService(const QString& localName, quint16 port) override;
  void release() override;

 private:
  static void recordReply(DNSServiceRef, DNSRecordRef, DNSServiceFlags, DNSServiceErrorType code, void* context);
  static void serviceReply(DNSServiceRef, DNSServiceFlags, DNSServiceErrorType code, const char*, const char*,
                           const char*, void* context);
  void watch(DNSServiceRef ref);

  QLibrary library_;
  DNSServiceCreateConnectionFn createConnection_ = nullptr;
  DNSServiceRegisterRecordFn registerRecord_ = nullptr;
  DNSServiceRegisterFn register_ = nullptr;
  DNSServiceRefDeallocateFn deallocate_ = nullptr;
  DNSServiceRefSockFDFn sockFd_ = nullptr;
  DNSServiceProcessResultFn processResult_ = nullptr;
  Handlers handlers_;
  DNSServiceRef connectionRef_ = nullptr;
  DNSServiceRef serviceRef_ = nullptr;
  QList<QSocketNotifier*> notifiers_;
};

}  // namespace kolo::qtquick
