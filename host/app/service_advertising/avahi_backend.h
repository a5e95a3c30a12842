// DNS-SD through the system's Avahi daemon: the client library is loaded at
// run time and driven from the GUI thread's event loop. One entry group per
// attempt holds the address records and the service.
#pragma once

#include "service_advertising/dnssd_backend.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>

#include <QLibrary>
#include <QObject>

namespace kolo::qtquick {

class AvahiBackend final : public QObject, public DnsSdBackend {
 public:
  AvahiBackend();
  ~AvahiBackend() override;

  bool available() const override;
  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  int createConnection() override;
  int registerAddress(quint32 interfaceIndex, const QString& localName, const QHostAddress& ipv4) override;
  int registerService(const QString& localName, quint16 port) override;
  void release() override;

 private:
  struct Api {
    decltype(&avahi_client_new) clientNew = nullptr;
    decltype(&avahi_client_free) clientFree = nullptr;
    decltype(&avahi_client_errno) clientErrno = nullptr;
    decltype(&avahi_entry_group_new) groupNew = nullptr;
    decltype(&avahi_entry_group_add_address) addAddress = nullptr;
    decltype(&avahi_entry_group_add_service) addService = nullptr;
    decltype(&avahi_entry_group_commit) commit = nullptr;
  };

  static void clientChanged(AvahiClient* client, AvahiClientState state, void* context);
  static void groupChanged(AvahiEntryGroup* group, AvahiEntryGroupState state, void* context);
  int clientError() const;

  QLibrary library_;
  Api api_;
  AvahiPoll poll_{};
  Handlers handlers_;
  AvahiClient* client_ = nullptr;
  AvahiEntryGroup* group_ = nullptr;
  int addresses_ = 0;
};

}  // namespace kolo::qtquick
