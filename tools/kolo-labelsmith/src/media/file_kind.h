// File kinds the probe recognises and the primary tag type of each.
#pragma once

#include "stream/caller_stream.h"

#include <optional>
#include <span>
#include <string_view>

namespace kolo::media {

enum class FileKind { Aac, Aiff, Ape, Flac, Mpeg, Mp4, Mpc, Opus, Vorbis, Speex, Wav, WavPack };

std::string_view kind_name(FileKind kind);
// "Id3v2", "Ape", "VorbisComments" or "Mp4Ilst".
std::string_view primary_tag_type(FileKind kind);
bool is_vorbis_kind(FileKind kind);

inline constexpr const char* kUnknownKind = "No supported audio format was recognised in the stream";

// Length of a leading ID3v2 tag (header, body and footer) from its first 10
// bytes, or 0 when they do not begin one.
uint64_t leading_id3v2_length(std::span<const uint8_t> head);

// Recognises the kind from the content: a leading ID3v2 tag is skipped, and up
// to 1024 stray bytes may come before an MPEG or ADTS frame.
Result<FileKind> probe_kind(const CallerStream& stream);

}  // namespace kolo::media
