// Reading a song index generation: escaped fields and the track table
// ("tracks.tsv") header and rows.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  KOLO_GENERATION_FIELD_MAX = 32768,
  KOLO_TRACK_LINE_MAX = 1048576,
  KOLO_TRACK_ORDINAL_LIMIT = 500000,
  KOLO_TRACK_FIELDS_MAX = 6,
  KOLO_TRACK_FIELDS_MIN = 5,
  // Kind returned for a row with too few or too many fields.
  KOLO_TRACK_FIELD_COUNT = 7
};

// Fields of a track row: 0 ordinal, 1 media_rel, 2 cdg_rel, 3 artist,
// 4 title, 5 provider.
typedef struct kolo_track_field_range {
  uint64_t offset;
  uint64_t length;
} kolo_track_field_range;

// Decodes \\ \n \r \t; any other escaped byte keeps its backslash. A null
// buffer with capacity 0 is a size query.
NativeStatus kolo_generation_decode_field(const void* input, uint64_t length, void* buffer,
                                          uint64_t capacity, uint64_t* written_out);

// Checks the header line (without its line ending); writes 5 or 6 columns.
NativeStatus kolo_index_track_header_check(const void* line, uint64_t length,
                                           uint64_t* column_count_out);

// Splits one row (without its line ending) at its tabs and checks its ordinal
// against `expected_ordinal`; writes 5 or 6 ranges into the row.
NativeStatus kolo_index_track_fields_decode(const void* row, uint64_t length,
                                            uint64_t expected_ordinal,
                                            kolo_track_field_range* ranges, uint64_t capacity,
                                            uint64_t* field_count_out);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_track_field_range) == 16);
#endif
