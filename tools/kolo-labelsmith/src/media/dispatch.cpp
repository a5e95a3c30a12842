#include "media/dispatch.h"

#include "media/edit_document.h"
#include "media/generic_edits.h"
#include "mp4/ilst_edit.h"

#include <array>
#include <cstring>

namespace kolo::media {
namespace {

constexpr std::array<uint8_t, 16> kAsfHeader = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// Containers whose editors are not part of this library yet.
const char* unsupported_container(const std::array<uint8_t, 16>& head, bool sniffed) {
  if (!sniffed) return nullptr;
  auto at = [&](size_t offset, const char* text) {
    return std::memcmp(head.data() + offset, text, 4) == 0;
  };
  if (head == kAsfHeader) return "ASF metadata editing is not supported yet";
  if (at(0, "caff")) return "CAF metadata editing is not supported yet";
  if (at(0, "DSD ")) return "DSF metadata editing is not supported yet";
  if (at(0, "FRM8") && at(12, "DSD ")) return "DSDIFF metadata editing is not supported yet";
  if (at(0, "tBaK")) return "TAK metadata editing is not supported yet";
  return nullptr;
}

Result<std::optional<Json>> decode_request(std::optional<std::span<const uint8_t>> request) {
  if (!request) return std::optional<Json>();
  auto decoded = decode_edit_document(*request);
  if (!decoded) return decoded.failure();
  return std::optional<Json>(std::move(*decoded));
}

}  // namespace

Result<Json> dispatch(kolo_stream_callback callback, void* context, const uint8_t* request,
                      uint64_t request_length) {
  if (request_length > kEditDocumentLimit || (request_length != 0 && request == nullptr)) {
    return fail("Invalid edit span");
  }
  std::optional<std::span<const uint8_t>> request_span;
  if (request) request_span = std::span<const uint8_t>(request, static_cast<size_t>(request_length));
  const CallerStream stream{callback, context, request != nullptr};

  auto size = stream.stream_len();
  if (!size) return size.failure();
  if (*size > kAudioStreamLimit) return fail("Audio stream exceeds 4 GiB");
  if (auto r = stream.seek_start(0); !r) return r.failure();
  std::array<uint8_t, 16> head{};
  const bool sniffed = stream.read_exact(head).ok();
  if (auto r = stream.seek_start(0); !r) return fail(kStreamFailed);

  if (const char* text = unsupported_container(head, sniffed)) {
    auto document = decode_request(request_span);
    if (!document) return document.failure();
    return fail(text);
  }

  auto kind = probe_kind(stream);
  if (!kind) return kind.failure();
  if (*kind == FileKind::Mp4) {
    auto document = decode_request(request_span);
    if (!document) return document.failure();
    return ilst::edit(stream, *document);
  }
  auto file = read_media_file(stream, *kind);
  if (primary_tag_type(*kind) == "Ape") {
    auto document = decode_request(request_span);
    if (!document) return document.failure();
    return fail("APE tag editing is not supported yet");
  }
  if (!file) return file.failure();
  return run_generic_path(stream, std::move(*file), request_span);
}

}  // namespace kolo::media
