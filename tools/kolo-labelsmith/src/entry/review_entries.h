// Flat entries through which the workbench reaches the tag library's ID3
// reviews: two tag-size probes and the request entries for file names, legacy
// tags, ID3v1 trailers and the secondary tag. Request entries answer exactly
// once through the result callback (never with a null callback) and contain
// every fault.
#pragma once

#include "entry/tag_result.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Whole size of an ID3v2.3/ID3v2.4 tag from its first bytes (at most 10):
// 0 without "ID3", -1 for a null pointer, more than 10 bytes or a refused header.
int64_t kolo_id3_tag_size(const uint8_t* header, uint64_t length);

// The same for ID3v2.2 to ID3v2.4, counting an ID3v2.4 footer.
int64_t kolo_legacy_tag_size(const uint8_t* header, uint64_t length);

// A file-name request document (JSON or GCF, at most 512 KiB) to its report.
void kolo_filename_request(const uint8_t* request, uint64_t request_length, TagResultCallback callback,
                           void* context);

// The legacy review of a leading tag (at most 16 MiB + 20 bytes), or with a
// plan (at most 32 MiB) its normalisation report and the converted tag.
void kolo_legacy_review(const uint8_t* tag, uint64_t tag_length, const uint8_t* plan, uint64_t plan_length,
                        TagResultCallback callback, void* context);

// The review of 0 to 128 trailer bytes, or with a plan (at most 512 KiB) the
// plan's report and the trailer to write.
void kolo_id3v1_plan(const uint8_t* trailer, uint64_t trailer_length, const uint8_t* plan, uint64_t plan_length,
                     TagResultCallback callback, void* context);

// The ID3v1 plan of an edit document's "__id3v1" member, run against the
// leading tag (at most 16 MiB + 10 bytes, empty for none) as the document's
// other edits leave it; trailer 0 to 128 bytes, document at most 32 MiB.
void kolo_secondary_tag_review(const uint8_t* tag, uint64_t tag_length, const uint8_t* trailer,
                               uint64_t trailer_length, const uint8_t* plan, uint64_t plan_length,
                               TagResultCallback callback, void* context);

#ifdef __cplusplus
}  // extern "C"
#endif
