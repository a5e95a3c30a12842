// The host program's entry for its MP3 tag editor: the basic fields and the
// karaoke provider code of a leading ID3v2 tag, and that tag rebuilt with
// edited basic fields.
#pragma once

#include "entry/tag_result.h"

#ifdef __cplusplus
#include "id3/id3_tag.h"

#include "json/json.h"

#include <vector>

namespace kolo::lib {

// The seven basic fields of an edit object applied to the tag: named fields
// lose their frames and get one new frame each unless blank; every other frame
// is copied as stored. The new tag has no padding.
Result<std::vector<uint8_t>> apply_id3_edits(const Id3Tag& tag, const json::Value& edits);

}  // namespace kolo::lib

extern "C" {
#endif

// `tag`: the file's leading bytes up to at least the end of its tag (not null,
// at most 16 MiB + 10 bytes). `edits`: null with length 0 to read only, else an
// edit object (JSON or GCF, at most 512 KiB). Unless the callback is null it
// runs exactly once: the report (ok, loaded, audioOffset, fields,
// karaokeProvider, karaokeProviderPresent, or ok false and error) and the
// rebuilt tag, which is empty when nothing was rebuilt.
void kolo_id3_apply_edits(const uint8_t* tag, uint64_t tag_length, const uint8_t* edits, uint64_t edits_length,
                          TagResultCallback callback, void* user_data);

#ifdef __cplusplus
}  // extern "C"
#endif
