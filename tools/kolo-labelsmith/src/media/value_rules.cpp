#include "media/value_rules.h"

#include "base64/base64.h"
#include "media/text.h"
#include "text/unicode_text.h"
#include "native/utf8.h"


#include <optional>

namespace kolo::media {
namespace {

constexpr size_t kImageLimit = 8388608;
constexpr size_t kEncodedLimit = 12582912;
constexpr const char* kBadImage =
    "Use a PNG or JPEG up to 8 MiB, 4096 pixels per side and 16 megapixels";

uint32_t be32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}
uint32_t be16(std::span<const uint8_t> b, size_t at) { return (uint32_t{b[at]} << 8) | b[at + 1]; }

bool size_fits(uint64_t width, uint64_t height) {
  return width >= 1 && width <= 4096 && height >= 1 && height <= 4096 &&
         width * height <= 16000000;
}

bool is_start_of_frame(uint8_t m) {
  return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool jpeg_fits(std::span<const uint8_t> b) {
  if (b.size() < 6 || b[0] != 0xFF || b[1] != 0xD8) return false;
  size_t p = 2;
  while (true) {
    if (p >= b.size() || b[p] != 0xFF) return false;
    size_t k = p + 1;
    while (k < b.size() && b[k] == 0xFF) ++k;
    if (k >= b.size()) return false;
    const uint8_t m = b[k];
    if (m == 0xD9 || m == 0xDA) return false;
    size_t next;
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
      next = k + 1;
    } else {
      if (k + 3 > b.size()) return false;
      const size_t length = be16(b, k + 1);
      if (length < 2 || k + 1 + length > b.size()) return false;
      if (is_start_of_frame(m) && length >= 8) return size_fits(be16(b, k + 6), be16(b, k + 4));
      next = k + 1 + length;
    }
    if (next + 4 > b.size()) return false;
    p = next;
  }
}

}  // namespace

Result<std::string> check_value_text(const Json& value) {
  if (!value.is_string()) return fail("Values must be strings");
  const auto& text = value.get_ref<const std::string&>();
  const size_t chars = char_count(text);
  if (chars == 0 || chars > 4096 || text.find('\0') != std::string::npos) {
    return fail("Each value must contain 1–4096 characters and no NUL");
  }
  return text;
}

Result<std::vector<std::string>> parse_values(const Json& value) {
  if (!value.is_array()) return fail("Values must be an array");
  if (value.size() > 64) return fail("At most 64 values are supported");
  std::vector<std::string> out;
  for (const auto& entry : value) {
    auto text = check_value_text(entry);
    if (!text) return text.failure();
    out.push_back(std::move(*text));
  }
  return out;
}

Status check_custom_name(std::string_view name) {
  const size_t chars = char_count(name);
  if (chars < 1 || chars > 128 || text::has_control(name) ||
      text::trim_white_space(name).size() != name.size()) {
    return fail(
        "Custom names must contain 1–128 characters without surrounding spaces or control "
        "characters");
  }
  return {};
}

bool is_editable_image(std::span<const uint8_t> image, std::string_view mime) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (mime == "image/png") {
    return image.size() >= 24 && std::equal(kPng, kPng + 8, image.begin()) &&
           std::string_view(reinterpret_cast<const char*>(image.data()) + 12, 4) == "IHDR" &&
           size_fits(be32(image, 16), be32(image, 20));
  }
  if (mime == "image/jpeg") return jpeg_fits(image);
  return false;
}

Result<CheckedPicture> check_picture(const Json& entry) {
  auto member = [&](const char* name) -> const Json* {
    if (!entry.is_object()) return nullptr;
    auto it = entry.find(name);
    return it == entry.end() ? nullptr : &*it;
  };
  CheckedPicture picture;
  const Json* mime = member("mime");
  if (!mime || !mime->is_string()) return fail("Picture MIME required");
  const Json* type = member("type");
  if (!type || !type->is_number_integer() || type->get<int64_t>() < 0 ||
      type->get<int64_t>() > 20) {
    return fail("Invalid picture type");
  }
  const Json* description = member("description");
  if (!description || !description->is_string()) return fail("Picture description required");
  const auto& description_text = description->get_ref<const std::string&>();
  if (description_text.size() > 4096 || description_text.find('\0') != std::string::npos) {
    return fail("Invalid picture description");
  }
  const Json* data = member("data");
  if (!data || !data->is_string() || data->get_ref<const std::string&>().size() > kEncodedLimit) {
    return fail("Picture exceeds bounds");
  }
  auto image = base64::decode(data->get_ref<const std::string&>());
  if (!image) return fail("Invalid picture encoding");
  const auto& mime_text = mime->get_ref<const std::string&>();
  if (image->size() > kImageLimit || !is_editable_image(*image, mime_text)) return fail(kBadImage);
  picture.mime = mime_text;
  picture.type = static_cast<uint8_t>(type->get<int64_t>());
  picture.description = description_text;
  picture.data = std::move(*image);
  return picture;
}

Json picture_record(std::string_view mime, uint32_t type, std::string_view description,
                    std::span<const uint8_t> data, uint64_t source_index) {
  Json record = Json::object();
  record["mime"] = std::string(mime);
  record["type"] = type;
  record["description"] = std::string(description);
  record["data"] = "";  // filled last: members are copied whenever the object grows
  record["sourceIndex"] = source_index;
  record["readOnly"] = data.size() > kImageLimit || !is_editable_image(data, mime);
  record["data"] = base64::encode(data);
  return record;
}

}  // namespace kolo::media
