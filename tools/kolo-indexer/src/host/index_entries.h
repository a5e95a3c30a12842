// Flat entries through which the host opens, searches and prunes the song index.
#pragma once

#include "index/operation_record.h"
#include "native/native_status.h"

#include <stdint.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kolo_index_handle kolo_index_handle;

typedef struct kolo_index_row {
  uint32_t ordinal;
  const char* media_path;
  const char* cdg_path;
  const char* artist;
  const char* title;
  const char* provider;
} kolo_index_row;

typedef void (*kolo_index_row_callback)(const kolo_index_row* row, void* user_data);

// `path`: NUL-terminated UTF-8 naming an index root or a generation directory.
kolo_index_handle* kolo_index_generation_open(const char* path);
void kolo_index_handle_free(kolo_index_handle* handle);
const char* kolo_index_generation_name(const kolo_index_handle* handle);
uint64_t kolo_index_reserved_bytes(void);
kolo_index_operation_record* kolo_index_last_operation(kolo_index_operation_record* record);
uint32_t kolo_index_max_query_length(void);
uint32_t kolo_index_max_rows(void);
// Rows delivered (prefix and fuzzy matches, in key order), or -1.
int32_t kolo_index_search(const kolo_index_handle* handle, const char* query, int32_t max_distance,
                          uint64_t row_limit, kolo_index_row_callback callback, void* user_data);
// 0 on success, -1 on failure.
int32_t kolo_index_generations_prune(const char* root);

// 1 code found (written NUL-terminated), 0 no code, -1 failure. `capacity` >= 4.
int32_t kolo_media_provider_code(const char* path, char* buffer, uint64_t capacity);
// Hands the document to the callback as GCF text; true when it did.
bool kolo_index_structured_convert(const uint8_t* input, uint64_t length, kolo_result_callback callback,
                                   void* host);

#ifdef __cplusplus
}  // extern "C"
#endif
