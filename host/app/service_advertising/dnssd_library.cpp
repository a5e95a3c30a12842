#include "service_advertising/dnssd_library.h"

#include <QSocketNotifier>
#include <QtEndian>

namespace kolo::qtquick {
namespace {

constexpr DNSServiceFlags kUniqueRecord = 0x20;
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassIn = 1;
constexpr uint32_t kRecordTtlSeconds = 120;
constexpr char kTxtRecord[] = "\x06path=/";

QByteArray hostName(const QString& localName) { return (localName + QStringLiteral(".local.")).toUtf8(); }

}  // namespace

DnsSdLibraryBackend::DnsSdLibraryBackend(const QString& library) : library_(library) {
  createConnection_ = reinterpret_cast<DNSServiceCreateConnectionFn>(library_.resolve("DNSServiceCreateConnection"));
  registerRecord_ = reinterpret_cast<DNSServiceRegisterRecordFn>(library_.resolve("DNSServiceRegisterRecord"));
  register_ = reinterpret_cast<DNSServiceRegisterFn>(library_.resolve("DNSServiceRegister"));
  deallocate_ = reinterpret_cast<DNSServiceRefDeallocateFn>(library_.resolve("DNSServiceRefDeallocate"));
  sockFd_ = reinterpret_cast<DNSServiceRefSockFDFn>(library_.resolve("DNSServiceRefSockFD"));
  processResult_ = reinterpret_cast<DNSServiceProcessResultFn>(library_.resolve("DNSServiceProcessResult"));
}

DnsSdLibraryBackend::~DnsSdLibraryBackend() { release(); }

bool DnsSdLibraryBackend::available() const {
  return createConnection_ && registerRecord_ && register_ && deallocate_ && sockFd_ && processResult_;
}

int DnsSdLibraryBackend::createConnection() {
  const int code = createConnection_(&connectionRef_);
  if (code == 0) watch(connectionRef_);
  return code;
}

int DnsSdLibraryBackend::registerAddress(quint32 interfaceIndex, const QString& localName, const QHostAddress& ipv4) {
  uchar data[4];
  qToBigEndian<quint32>(ipv4.toIPv4Address(), data);
  DNSRecordRef record = nullptr;
  return registerRecord_(connectionRef_, &record, kUniqueRecord, interfaceIndex, hostName(localName).constData(),
                         kTypeA, kClassIn, sizeof data, data, kRecordTtlSeconds, &recordReply, this);
}

int DnsSdLibraryBackend::registerService(const QString& localName, quint16 port) {
  const QByteArray name = (QStringLiteral("Kolo \u2014 ") + localName).toUtf8();
  const int code = register_(&serviceRef_, 0, 0, name.constData(), "_http._tcp", "local.",
                             hostName(localName).constData(), qToBigEndian(port), sizeof kTxtRecord - 1, kTxtRecord,
                             &serviceReply, this);
  if (code == 0) watch(serviceRef_);
  return code;
}

void DnsSdLibraryBackend::release() {
  qDeleteAll(notifiers_);
  notifiers_.clear();
  // Releasing the connection also withdraws the records registered on it.
  if (serviceRef_) deallocate_(serviceRef_);
  if (connectionRef_) deallocate_(connectionRef_);
  serviceRef_ = nullptr;
  connectionRef_ = nullptr;
}

void DnsSdLibraryBackend::watch(DNSServiceRef ref) {
  auto* notifier = new QSocketNotifier(sockFd_(ref), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this, ref] {
    const int code = processResult_(ref);
    if (code != 0 && handlers_.processingFailed) handlers_.processingFailed(code);
  });
  notifiers_.append(notifier);
}

void DnsSdLibraryBackend::recordReply(DNSServiceRef, DNSRecordRef, DNSServiceFlags, DNSServiceErrorType code,
                                      void* context) {
  auto* self = static_cast<DnsSdLibraryBackend*>(context);
  if (self->handlers_.recordReply) self->handlers_.recordReply(code);
}

void DnsSdLibraryBackend::serviceReply(DNSServiceRef, DNSServiceFlags, DNSServiceErrorType code, const char*,
                                       const char*, const char*, void* context) {
  auto* self = static_cast<DnsSdLibraryBackend*>(context);
  if (self->handlers_.serviceReply) self->handlers_.serviceReply(code);
}

}  // namespace kolo::qtquick
