#include "mp4/layout.h"

namespace kolo::ilst {
namespace {

using media::fail;

struct Found {
  std::optional<BoxRef> box;
  bool moof = false;
};

Result<std::array<uint8_t, 16>> read_header(const media::CallerStream& stream, uint64_t at,
                                            uint64_t end) {
  std::array<uint8_t, 16> head{};
  if (auto r = stream.seek_start(at); !r) return fail(media::kStreamFailed);
  const size_t n = end - at >= 16 ? 16 : 8;
  if (auto r = stream.read_exact(std::span<uint8_t>(head.data(), n)); !r) return r.failure();
  return head;
}

// The first child of `type` in [start, end).
Result<Found> find_child(const media::CallerStream& stream, uint64_t start, uint64_t end,
                         const Code& type, ScanState& state) {
  Found found;
  for (uint64_t at = start; at < end;) {
    auto header = read_box_header(stream, at, end, state);
    if (!header) return header.failure();
    if (header->type == code("moof")) found.moof = true;
    if (header->type == type && !found.box) {
      auto head = read_header(stream, at, end);
      if (!head) return head.failure();
      BoxRef ref;
      ref.start = at;
      ref.header = static_cast<uint32_t>(header->payload_start - at);
      ref.payload = header->payload_start;
      ref.end = header->box_end;
      ref.to_end = (*head)[0] == 0 && (*head)[1] == 0 && (*head)[2] == 0 && (*head)[3] == 0;
      found.box = ref;
    }
    at = header->box_end;
  }
  return found;
}

// The meta box inside `parent` and the item list inside that meta box.
media::Status find_meta_list(const media::CallerStream& stream, const BoxRef& parent, ItemListPath& path,
                             ScanState& state) {
  auto meta = find_child(stream, parent.payload, parent.end, code("meta"), state);
  if (!meta) return meta.failure();
  path.meta = meta->box;
  if (!path.meta) return {};
  if (path.meta->end - path.meta->payload < 4) return fail("Truncated MP4 metadata container");
  path.meta->payload += 4;
  auto ilst = find_child(stream, path.meta->payload, path.meta->end, code("ilst"), state);
  if (!ilst) return ilst.failure();
  path.ilst = ilst->box;
  return {};
}

}  // namespace

Result<ItemListPath> locate_item_list(const media::CallerStream& stream) {
  ItemListPath path;
  auto size = stream.stream_len();
  if (!size) return size.failure();
  path.file_size = *size;
  ScanState state;
  auto moov = find_child(stream, 0, *size, code("moov"), state);
  if (!moov) return moov.failure();
  path.moov = moov->box;
  path.fragmented = moov->moof;
  if (!path.moov) return path;
  auto udta = find_child(stream, path.moov->payload, path.moov->end, code("udta"), state);
  if (!udta) return udta.failure();
  path.udta = udta->box;
  if (path.udta) {
    if (auto r = find_meta_list(stream, *path.udta, path, state); !r) return r.failure();
  }
  if (path.ilst) return path;
  // Some writers put the metadata straight into the movie box.
  ItemListPath direct = path;
  direct.udta.reset();
  direct.meta.reset();
  if (auto r = find_meta_list(stream, *path.moov, direct, state); !r) return r.failure();
  return direct.ilst ? direct : path;
}

}  // namespace kolo::ilst
