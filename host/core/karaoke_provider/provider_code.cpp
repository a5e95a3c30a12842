#include "karaoke_provider/provider_code.h"

#include "provider/provider_entries.h"
#include "rejection/rejection.h"

#include <stdexcept>

namespace kolo::core {
namespace {

constexpr uint64_t kCodeCapacity = 3;

const uint8_t* bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

}  // namespace

std::string karaokeProviderCode(std::string_view text) {
  uint8_t code[kCodeCapacity] = {};
  uint64_t written = 0;
  const NativeStatus status = kolo_provider_code_normalize(bytes(text), text.size(), code,
                                                           kCodeCapacity, &written);
  if (status.kind != 0) {
    recordNativeRejection(kRejectProviderCode, status, text.size());
    return {};
  }
  if (written > kCodeCapacity) throw std::runtime_error("Native provider code length is invalid");
  return std::string(reinterpret_cast<const char*>(code), written);
}

ProviderTag providerTagOfFileName(std::string_view fileName) {
  static const auto table = [] {
    std::array<KoloView, karaokeProviderCatalog.size()> views{};
    for (size_t i = 0; i < views.size(); ++i) {
      views[i] = KoloView{karaokeProviderCatalog[i].data(), karaokeProviderCatalog[i].size()};
    }
    return views;
  }();
  uint8_t code[kCodeCapacity] = {};
  uint64_t offset = 0;
  uint64_t length = 0;
  uint64_t codeLength = 0;
  const NativeStatus status =
      kolo_provider_from_filename(bytes(fileName), fileName.size(), table.data(), table.size(),
                                  &offset, &length, code, kCodeCapacity, &codeLength);
  if (status.kind != 0) {
    recordNativeRejection(kRejectProviderFileName, status, fileName.size());
    return {};
  }
  if (codeLength > kCodeCapacity || offset > fileName.size() || length > fileName.size() - offset) {
    throw std::runtime_error("Native provider file name ranges are invalid");
  }
  return ProviderTag{std::string(fileName.substr(offset, length)),
                     std::string(reinterpret_cast<const char*>(code), codeLength)};
}

}  // namespace kolo::core
