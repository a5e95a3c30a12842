#include "service_advertising/dnssd_backend.h"

#include "service_advertising/avahi_backend.h"
#include "service_advertising/dnssd_library.h"

namespace kolo::qtquick {

std::unique_ptr<DnsSdBackend> systemDnsSdBackend() {
  auto library = std::make_unique<DnsSdLibraryBackend>(QStringLiteral("dnssd"));
  if (library->available()) return library;
  return std::make_unique<AvahiBackend>();
}

}  // namespace kolo::qtquick
