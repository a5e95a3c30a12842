// Reading and writing the comment set of FLAC files and the Ogg kinds.
#pragma once

#include "media/file_kind.h"
#include "stream/caller_stream.h"
#include "vorbis/comment_set.h"

namespace kolo::vorbis {

inline constexpr const char* kNotVorbis = "Not a Vorbis-tagged container";

media::Result<CommentSet> read_comment_set(const media::CallerStream& stream, media::FileKind kind);
// Replaces the file's comment block and pictures; the new metadata is read
// back and compared byte for byte.
media::Status write_comment_set(const media::CallerStream& stream, media::FileKind kind,
                                const CommentSet& set);

}  // namespace kolo::vorbis
