#include "media/file_kind.h"

#include <array>
#include <cstring>
#include <vector>

namespace kolo::media {
namespace {

constexpr uint64_t kJunkAllowance = 1024;

bool starts(std::span<const uint8_t> b, size_t at, const char* text) {
  const size_t n = std::strlen(text);
  return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

// Reads up to n bytes at `offset`; fewer at the end of the stream.
Result<std::vector<uint8_t>> read_at(const CallerStream& stream, uint64_t offset, size_t n) {
  if (auto r = stream.seek_start(offset); !r) return r.failure();
  std::vector<uint8_t> out(n);
  size_t done = 0;
  while (done < n) {
    auto count = stream.read(out.data() + done, n - done);
    if (!count) return count.failure();
    if (*count == 0) break;
    done += static_cast<size_t>(*count);
  }
  out.resize(done);
  return out;
}

bool mpeg_header(const uint8_t* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
  const int bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3;
  return version != 1 && layer != 0 && bitrate != 0 && bitrate != 15 && rate != 3;
}

bool adts_header(const uint8_t* h) {
  // Sync, layer 00, a valid sampling index and a frame length above the header.
  if (h[0] != 0xFF || (h[1] & 0xF6) != 0xF0) return false;
  const int rate_index = (h[2] >> 2) & 0xF;
  const int frame_length = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
  return rate_index < 13 && frame_length >= 7;
}

}  // namespace

uint64_t leading_id3v2_length(std::span<const uint8_t> h) {
  if (!starts(h, 0, "ID3") || h.size() < 10) return 0;
  const uint64_t body = (uint64_t{h[6]} & 0x7F) << 21 | (uint64_t{h[7]} & 0x7F) << 14 |
                        (uint64_t{h[8]} & 0x7F) << 7 | (h[9] & 0x7F);
  return 10 + body + ((h[5] & 0x10) ? 10 : 0);
}

std::string_view kind_name(FileKind kind) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Aac", "Aiff", "Ape", "Flac", "Mpeg", "Mp4", "Mpc", "Opus", "Vorbis", "Speex", "Wav", "WavPack"};
  return kNames[static_cast<size_t>(kind)];
}

std::string_view primary_tag_type(FileKind kind) {
  switch (kind) {
    case FileKind::Ape:
    case FileKind::Mpc:
    case FileKind::WavPack:
      return "Ape";
    case FileKind::Flac:
    case FileKind::Opus:
    case FileKind::Vorbis:
    case FileKind::Speex:
      return "VorbisComments";
    case FileKind::Mp4:
      return "Mp4Ilst";
    default:
      return "Id3v2";
  }
}

bool is_vorbis_kind(FileKind kind) { return primary_tag_type(kind) == "VorbisComments"; }

Result<FileKind> probe_kind(const CallerStream& stream) {
  auto head = read_at(stream, 0, 36);
  if (!head) return head.failure();
  const auto& h = *head;
  if (starts(h, 0, "RIFF") && starts(h, 8, "WAVE")) return FileKind::Wav;
  if (starts(h, 0, "FORM") && (starts(h, 8, "AIFF") || starts(h, 8, "AIFC"))) return FileKind::Aiff;
  if (starts(h, 4, "ftyp")) return FileKind::Mp4;
  if (starts(h, 0, "OggS") && h.size() >= 28) {
    const uint8_t segments = h[26];
    auto packet = read_at(stream, 27 + segments, 8);
    if (!packet) return packet.failure();
    if (starts(*packet, 0, "\x01vorbis")) return FileKind::Vorbis;
    if (starts(*packet, 0, "OpusHead")) return FileKind::Opus;
    if (starts(*packet, 0, "Speex   ")) return FileKind::Speex;
    return fail(kUnknownKind);
  }
  if (starts(h, 0, "MAC ")) return FileKind::Ape;
  if (starts(h, 0, "MPCK") || starts(h, 0, "MP+")) return FileKind::Mpc;
  if (starts(h, 0, "wvpk")) return FileKind::WavPack;

  // After an optional ID3v2 tag: FLAC, APE, or a frame sync within the allowance.
  const uint64_t start = leading_id3v2_length(h);
  auto body = read_at(stream, start, kJunkAllowance + 8);
  if (!body) return body.failure();
  const auto& b = *body;
  if (starts(b, 0, "fLaC")) return FileKind::Flac;
  if (starts(b, 0, "MAC ")) return FileKind::Ape;
  if (starts(b, 0, "MPCK") || starts(b, 0, "MP+")) return FileKind::Mpc;
  if (starts(b, 0, "wvpk")) return FileKind::WavPack;
  for (size_t i = 0; i + 6 <= b.size() && i <= kJunkAllowance; ++i) {
    if (adts_header(&b[i])) return FileKind::Aac;
    if (mpeg_header(&b[i])) return FileKind::Mpeg;
  }
  return fail(kUnknownKind);
}

}  // namespace kolo::media
