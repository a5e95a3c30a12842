// The generic media path: reading a file's tags through the audio tag reader,
// applying an edit document to the primary tag (ID3v2 or Vorbis comments),
// writing the file and reporting it.
#pragma once

#include "media/generic_tag.h"
#include "stream/caller_stream.h"

#include <optional>
#include <span>

namespace kolo::media {

// Every tag of a file of a generic kind, with its comment set for Vorbis kinds.
Result<MediaFile> read_media_file(const CallerStream& stream, FileKind kind);

// `request` is the undecoded edit document, or none for an inspection.
Result<Json> run_generic_path(const CallerStream& stream, MediaFile file,
                              std::optional<std::span<const uint8_t>> request);

bool has_unknown_edit_key(const Json& edits);
// Carries the changes from `before` to `after` into the comment set.
Status sync_vorbis_comments(vorbis::CommentSet& set, const GenericTag& before,
                            const GenericTag& after);

}  // namespace kolo::media
