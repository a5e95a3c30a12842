// Flat entries through which the workbench checks an edited chapter list and
// reviews a chapter repair; both answer once through the result callback.
#pragma once

#include "entry/tag_result.h"

#ifdef __cplusplus
extern "C" {
#endif

// Request: {"version", "source", "writable", "records"}, JSON or GCF, at most
// 48 MiB. Reply: {"ok": true} or {"ok": false, "error": message}.
void kolo_chapter_validate(const uint8_t* request, uint64_t length, TagResultCallback callback, void* context);

// Request: {"source", "remove", "rebuildContents"}. Reply: the repair report
// with "ok" true after it, or {"ok": false, "error": message}.
void kolo_chapter_repair_review(const uint8_t* request, uint64_t length, TagResultCallback callback,
                                void* context);

#ifdef __cplusplus
}  // extern "C"
#endif
