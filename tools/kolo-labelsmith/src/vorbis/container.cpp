#include "vorbis/container.h"

#include "base64/base64.h"
#include "media/text.h"
#include "media/value_rules.h"
#include "stream/staged_rewrite.h"
#include "stream/taglib_stream.h"
#include "vorbis/flac.h"

#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/vorbisfile.h>

#include <memory>

namespace kolo::vorbis {
namespace {

using media::FileKind;

constexpr const char* kBadOgg = "Ogg stream could not be read";

std::string_view packet_prefix(FileKind kind) {
  switch (kind) {
    case FileKind::Vorbis:
      return std::string_view("\x03vorbis", 7);
    case FileKind::Opus:
      return "OpusTags";
    default:
      return "";
  }
}

std::unique_ptr<TagLib::Ogg::File> open_ogg(media::CallerStreamReader& reader, FileKind kind) {
  switch (kind) {
    case FileKind::Vorbis:
      return std::make_unique<TagLib::Ogg::Vorbis::File>(&reader, false);
    case FileKind::Opus:
      return std::make_unique<TagLib::Ogg::Opus::File>(&reader, false);
    default:
      return std::make_unique<TagLib::Ogg::Speex::File>(&reader, false);
  }
}

media::Result<CommentSet> read_ogg(const media::CallerStream& stream, FileKind kind) {
  media::CallerStreamReader reader(stream);
  auto file = open_ogg(reader, kind);
  const TagLib::ByteVector packet = file->isValid() ? file->packet(1) : TagLib::ByteVector();
  if (auto s = reader.status(); !s) return s.failure();
  const std::string_view prefix = packet_prefix(kind);
  if (!file->isValid() || packet.size() < prefix.size() ||
      std::string_view(packet.data(), prefix.size()) != prefix) {
    return media::fail(kBadOgg);
  }
  auto set = parse_comment_block(std::span<const uint8_t>(
      reinterpret_cast<const uint8_t*>(packet.data()) + prefix.size(), packet.size() - prefix.size()));
  if (!set) return set;
  // Pictures travel as Base64 picture blocks inside the comments.
  std::vector<Comment> kept;
  for (auto& c : set->comments) {
    if (media::ascii_iequal(c.name, kPictureComment)) {
      auto block = base64::decode(c.value);
      auto picture = block ? parse_picture_block(*block) : media::Result<Picture>(media::fail(""));
      if (picture) {
        add_picture(set->pictures, std::move(*picture));
        continue;
      }
    }
    kept.push_back(std::move(c));
  }
  set->comments = std::move(kept);
  return set;
}

media::Status write_ogg(const media::CallerStream& stream, FileKind kind, const CommentSet& set) {
  CommentSet flat{set.vendor, set.comments, {}};
  for (const auto& p : set.pictures) {
    flat.comments.push_back({kPictureComment, base64::encode(render_picture_block(p))});
  }
  const Bytes block = render_comment_block(flat);
  TagLib::ByteVector packet(packet_prefix(kind).data(), static_cast<unsigned>(packet_prefix(kind).size()));
  packet.append(TagLib::ByteVector(reinterpret_cast<const char*>(block.data()),
                                   static_cast<unsigned>(block.size())));
  if (kind == FileKind::Vorbis) packet.append('\x01');  // framing bit

  media::CallerStreamReader reader(stream);
  auto file = open_ogg(reader, kind);
  if (auto s = reader.status(); !s) return s;
  if (!file->isValid()) return media::fail(kBadOgg);
  file->setPacket(1, packet);
  // The base save writes the packets as set, not the reader's own comment map.
  const bool saved = file->TagLib::Ogg::File::save();
  if (auto s = reader.status(); !s) return s;
  if (!saved) return media::fail("Ogg stream could not be written");
  return {};
}

}  // namespace

media::Result<CommentSet> read_comment_set(const media::CallerStream& stream, FileKind kind) {
  if (auto r = stream.seek_start(0); !r) return r.failure();
  switch (kind) {
    case FileKind::Flac: {
      auto layout = read_flac_layout(stream);
      if (!layout) return layout.failure();
      return flac_comment_set(*layout);
    }
    case FileKind::Vorbis:
    case FileKind::Opus:
    case FileKind::Speex:
      return read_ogg(stream, kind);
    default:
      return media::fail(kNotVorbis);
  }
}

media::Status write_comment_set(const media::CallerStream& stream, FileKind kind,
                                const CommentSet& set) {
  if (kind != FileKind::Flac) {
    if (!media::is_vorbis_kind(kind)) return media::fail(kNotVorbis);
    return write_ogg(stream, kind, set);
  }
  auto layout = read_flac_layout(stream);
  if (!layout) return layout.failure();
  auto metadata = render_flac_metadata(*layout, set);
  if (!metadata) return metadata.failure();
  return media::write_staged_spans(stream, layout->blocks_start,
                                   layout->audio_start - layout->blocks_start, *metadata);
}

}  // namespace kolo::vorbis
