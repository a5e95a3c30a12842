#include "media/dispatch.h"

#include "ape/ape_edit.h"
#include "asf/asf_edit.h"
#include "caf/caf_edit.h"
#include "dff/dff_edit.h"
#include "dsf/dsf_file.h"
#include "media/edit_document.h"
#include "media/generic_edits.h"
#include "mp4/ilst_edit.h"
#include "tak/tak_metadata.h"

#include <array>
#include <cstring>

namespace kolo::media {
namespace {

constexpr std::array<uint8_t, 16> kAsfHeader = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// Containers recognised from their first 16 bytes.
enum class Native { None, Asf, Caf, Dsf, Dff, Tak };

Native native_kind(const std::array<uint8_t, 16>& head, bool sniffed) {
  if (!sniffed) return Native::None;
  auto at = [&](size_t offset, const char* text) {
    return std::memcmp(head.data() + offset, text, 4) == 0;
  };
  if (head == kAsfHeader) return Native::Asf;
  if (at(0, "caff")) return Native::Caf;
  if (at(0, "DSD ")) return Native::Dsf;
  if (at(0, "FRM8") && at(12, "DSD ")) return Native::Dff;
  if (at(0, "tBaK")) return Native::Tak;
  return Native::None;
}

Result<Json> edit_native(const CallerStream& stream, Native kind, const Json* edits) {
  switch (kind) {
    case Native::Asf:
      return asf::edit(stream, edits);
    case Native::Caf:
      return caf::edit(stream, edits);
    case Native::Dsf:
      return dsf::edit(stream, edits);
    case Native::Dff:
      return dff::edit(stream, edits);
    case Native::Tak:
    case Native::None:
      break;
  }
  auto report = ape::edit(stream, ape::FileKind{"Tak", true}, edits);
  if (!report) return report;
  auto layout = tak::read_metadata(stream);
  if (!layout) return layout.failure();
  return tak::report(std::move(*report), *layout);
}

const Json* edits_of(const std::optional<Json>& document) { return document ? &*document : nullptr; }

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

  if (const Native native = native_kind(head, sniffed); native != Native::None) {
    auto document = decode_request(request_span);
    if (!document) return document.failure();
    return edit_native(stream, native, edits_of(*document));
  }

  auto kind = probe_kind(stream);
  if (!kind) return kind.failure();
  if (*kind == FileKind::Mp4) {
    auto document = decode_request(request_span);
    if (!document) return document.failure();
    return ilst::edit(stream, *document);
  }
  if (primary_tag_type(*kind) == "Ape") {
    auto document = decode_request(request_span);
    if (!document) return document.failure();
    return ape::edit(stream, ape::FileKind{std::string(kind_name(*kind))}, edits_of(*document));
  }
  auto file = read_media_file(stream, *kind);
  if (!file) return file.failure();
  return run_generic_path(stream, std::move(*file), request_span);
}

}  // namespace kolo::media
