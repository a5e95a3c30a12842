#include "compat/frame_archive.h"

#include <algorithm>

namespace kolo::compat {
namespace {

bool signed_body(const lib::Id3Frame& frame, size_t minimum) {
  const Bytes body = frame.body();
  return frame.id == "PRIV" && !frame.flagged() && body.size() >= minimum &&
         std::equal(kArchiveSignature.begin(), kArchiveSignature.end(), body.begin());
}

}  // namespace

std::vector<uint8_t> archive_frame(const lib::Id3Frame& frame, uint8_t archived_version, uint8_t target_version) {
  if (signed_body(frame, kArchiveSignature.size())) return frame_bytes("PRIV", frame.body(), 0, target_version);
  std::vector<uint8_t> body(kArchiveSignature.begin(), kArchiveSignature.end());
  body.push_back(archived_version);
  body.insert(body.end(), frame.raw.begin(), frame.raw.end());
  return frame_bytes("PRIV", body, 0, target_version);
}

std::optional<lib::Id3Frame> restore_archived_frame(const lib::Id3Frame& frame, uint8_t target_version) {
  const size_t version_at = kArchiveSignature.size();
  if (!signed_body(frame, version_at + 1) || frame.body()[version_at] != target_version) return std::nullopt;
  auto wrapped = wrap_tag(target_version, frame.body().subspan(version_at + 1));
  if (!wrapped) return std::nullopt;
  auto tag = lib::parse_id3_tag(*wrapped);
  if (!tag || tag->frames.size() != 1) return std::nullopt;
  return std::move(tag->frames.front());
}

}  // namespace kolo::compat
