#include "walk/provider_tag.h"

#include "filename/filename.h"
#include "id3/id3_tag.h"
#include "index/text_rules.h"
#include "json/json.h"
#include "media/media_request.h"
#include "providers/providers.h"
#include "walk/file_access.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::indexer {

namespace {

constexpr std::string_view kField = "KARAOKE_PROVIDER";
constexpr std::string_view kFreeformField = "----:com.apple.iTunes:KARAOKE_PROVIDER";

bool key_matches(std::string_view key, const std::string* style) {
  if (style && (*style == "id3" || *style == "caf")) return key == kField;
  if (style && *style == "mp4") return key == kField || key == kFreeformField;
  return index::ascii_iequals(key, kField);
}

ProviderTag from_id3(int fd, const std::vector<uint8_t>& head) {
  auto size = lib::parse_id3_header(lib::Bytes(head));
  if (!size || *size < 10) return {};
  auto rest = read_exact_at(fd, 10, *size - 10);
  if (!rest) return {};
  std::vector<uint8_t> tag(head.begin(), head.end());
  tag.insert(tag.end(), rest->begin(), rest->end());
  auto parsed = lib::parse_id3_tag(lib::Bytes(tag));
  if (!parsed || !providers::has_karaoke_provider_frame(parsed->frames)) return {};
  auto code = providers::karaoke_provider_code(parsed->frames);
  if (!code) return {ProviderTag::Refused, {}};
  return {ProviderTag::Code, *code};
}

}  // namespace

ProviderTag provider_from_report(const std::string& report) {
  json::Value value;
  try {
    value = json::Value::parse(report);
  } catch (const std::exception&) {
    return {};
  }
  if (!value.is_object()) return {};
  auto ok = value.find("ok");
  if (ok == value.end() || !ok->is_boolean() || !ok->get<bool>()) return {};
  const std::string* style = nullptr;
  if (auto s = value.find("customNameStyle"); s != value.end() && s->is_string()) {
    style = &s->get_ref<const std::string&>();
  }
  auto custom = value.find("custom");
  if (custom == value.end() || !custom->is_array()) return {};
  bool matched = false;
  std::optional<std::string> code;
  for (const auto& entry : *custom) {
    if (!entry.is_object()) continue;
    auto key = entry.find("key");
    if (key == entry.end() || !key->is_string() || !key_matches(key->get_ref<const std::string&>(), style)) {
      continue;
    }
    if (matched) return {ProviderTag::Refused, {}};
    matched = true;
    auto values = entry.find("values");
    if (values == entry.end() || !values->is_array()) return {};
    if (values->size() != 1) return {ProviderTag::Refused, {}};
    const auto& only = (*values)[0];
    if (only.is_string()) code = filename::parse_provider_code(only.get_ref<const std::string&>());
  }
  if (!matched) return {};
  if (!code) return {ProviderTag::Refused, {}};
  return {ProviderTag::Code, *code};
}

ProviderTag read_provider_tag(const std::string& path) {
  auto fd = open_regular(path);
  if (!fd) return {};
  auto head = read_exact_at(fd->get(), 0, 10);
  if (!head) return {};
  if ((*head)[0] == 'I' && (*head)[1] == 'D' && (*head)[2] == '3') return from_id3(fd->get(), *head);
  const auto extension = index::file_extension(path);
  bool inspected = false;
  for (const char* e : {"m4a", "mp4", "wav", "ogg", "flac"}) {
    inspected |= extension && index::ascii_iequals(*extension, e);
  }
  if (!inspected) return {};
  if (::lseek(fd->get(), 0, SEEK_SET) != 0) return {};
  int descriptor = fd->get();
  std::optional<std::string> report;
  kolo_media_request(
      file_stream_callback, &descriptor, nullptr, 0,
      [](const uint8_t* text, uint64_t length, const uint8_t*, uint64_t, void* context) {
        static_cast<std::optional<std::string>*>(context)->emplace(reinterpret_cast<const char*>(text), length);
      },
      &report);
  if (!report) return {};
  return provider_from_report(*report);
}

int64_t file_stream_callback(void* context, uint32_t operation, int64_t offset, uint8_t* buffer,
                             int64_t length_or_whence) {
  const int fd = *static_cast<const int*>(context);
  switch (operation) {
    case 0: {
      if (length_or_whence < 0 || (length_or_whence > 0 && buffer == nullptr)) return -1;
      ssize_t n;
      do {
        n = ::read(fd, buffer, static_cast<size_t>(length_or_whence));
      } while (n < 0 && errno == EINTR);
      return n < 0 ? -1 : n;
    }
    case 2: {
      int whence;
      if (length_or_whence == 0) {
        if (offset < 0) return -1;
        whence = SEEK_SET;
      } else if (length_or_whence == 1) {
        whence = SEEK_END;
      } else if (length_or_whence == 2) {
        whence = SEEK_CUR;
      } else {
        return -1;
      }
      const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence);
      return position < 0 ? -1 : static_cast<int64_t>(position);
    }
    case 3: {
      struct stat st {};
      if (::fstat(fd, &st) != 0 || st.st_size < 0) return -1;
      return static_cast<int64_t>(st.st_size);
    }
    default:
      return -1;
  }
}

}  // namespace kolo::indexer
