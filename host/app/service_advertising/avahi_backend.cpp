#include "service_advertising/avahi_backend.h"

#include "service_advertising/avahi_poll.h"

#include <avahi-common/error.h>

#include <QtEndian>

namespace kolo::qtquick {
namespace {

template <typename F>
F resolve(QLibrary& library, const char* name) {
  return reinterpret_cast<F>(library.resolve(name));
}

}  // namespace

AvahiBackend::AvahiBackend() : library_(QStringLiteral("avahi-client"), 3) {
  api_.clientNew = resolve<decltype(api_.clientNew)>(library_, "avahi_client_new");
  api_.clientFree = resolve<decltype(api_.clientFree)>(library_, "avahi_client_free");
  api_.clientErrno = resolve<decltype(api_.clientErrno)>(library_, "avahi_client_errno");
  api_.groupNew = resolve<decltype(api_.groupNew)>(library_, "avahi_entry_group_new");
  api_.addAddress = resolve<decltype(api_.addAddress)>(library_, "avahi_entry_group_add_address");
  api_.addService = resolve<decltype(api_.addService)>(library_, "avahi_entry_group_add_service");
  api_.commit = resolve<decltype(api_.commit)>(library_, "avahi_entry_group_commit");
}

AvahiBackend::~AvahiBackend() { release(); }

bool AvahiBackend::available() const {
  return api_.clientNew && api_.clientFree && api_.clientErrno && api_.groupNew && api_.addAddress &&
         api_.addService && api_.commit;
}

int AvahiBackend::createConnection() {
  int error = 0;
  client_ = api_.clientNew(qtAvahiPoll(), AvahiClientFlags(0), &clientChanged, this, &error);
  if (!client_) return error == AVAHI_ERR_NO_DAEMON ? kDnsSdServiceAbsent : (error ? error : AVAHI_ERR_FAILURE);
  group_ = api_.groupNew(client_, &groupChanged, this);
  return group_ ? 0 : clientError();
}

int AvahiBackend::registerAddress(quint32 interfaceIndex, const QString& localName, const QHostAddress& ipv4) {
  AvahiAddress address{};
  address.proto = AVAHI_PROTO_INET;
  address.data.ipv4.address = qToBigEndian<quint32>(ipv4.toIPv4Address());
  const QByteArray host = (localName + QStringLiteral(".local")).toUtf8();
  const int code = api_.addAddress(group_, static_cast<AvahiIfIndex>(interfaceIndex), AVAHI_PROTO_INET,
                                   AvahiPublishFlags(0), host.constData(), &address);
  if (code == 0) ++addresses_;
  return code;
}

int AvahiBackend::registerService(const QString& localName, quint16 port) {
  const QByteArray name = (QStringLiteral("Kolo \u2014 ") + localName).toUtf8();
  const QByteArray host = (localName + QStringLiteral(".local")).toUtf8();
  const int code = api_.addService(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name.constData(),
                                   "_http._tcp", "local", host.constData(), port, "path=/", nullptr);
  return code != 0 ? code : api_.commit(group_);
}

void AvahiBackend::release() {
  // Freeing the client frees its entry group, which withdraws the records.
  if (client_) api_.clientFree(client_);
  client_ = nullptr;
  group_ = nullptr;
  addresses_ = 0;
}

int AvahiBackend::clientError() const {
  const int code = client_ ? api_.clientErrno(client_) : 0;
  return code ? code : AVAHI_ERR_FAILURE;
}

void AvahiBackend::clientChanged(AvahiClient* client, AvahiClientState state, void* context) {
  auto* self = static_cast<AvahiBackend*>(context);
  // Failures inside avahi_client_new come back as its error instead.
  if (state != AVAHI_CLIENT_FAILURE || !self->client_ || !self->handlers_.processingFailed) return;
  const int code = self->api_.clientErrno(client);
  self->handlers_.processingFailed(code ? code : AVAHI_ERR_FAILURE);
}

void AvahiBackend::groupChanged(AvahiEntryGroup*, AvahiEntryGroupState state, void* context) {
  auto* self = static_cast<AvahiBackend*>(context);
  const Handlers& h = self->handlers_;
  if (state == AVAHI_ENTRY_GROUP_ESTABLISHED) {
    // The daemon confirms the group as a whole: every record and the service.
    for (int i = 0; i < self->addresses_; ++i) h.recordReply(0);
    h.serviceReply(0);
  } else if (state == AVAHI_ENTRY_GROUP_COLLISION) {
    h.recordReply(kDnsSdNameConflict);
  } else if (state == AVAHI_ENTRY_GROUP_FAILURE) {
    h.recordReply(self->clientError());
  }
}

}  // namespace kolo::qtquick
