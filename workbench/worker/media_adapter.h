// The tag library's media adapter over a file lent through the stream
// callback: inspection without a request, an edit of the file with one.
#pragma once

#include "worker/file_result.h"

#include "json/json.h"

#include <QVariantMap>

#include <cstdint>

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

// One adapter call's view of the file: a descriptor owned by the job, its
// position as the adapter moves it, and the job's cancel flag (may be null).
struct MediaStreamContext {
  int descriptor = -1;
  const JobCancelFlag* cancel = nullptr;
  int64_t position = 0;
};

// Operations 0 read, 1 write, 2 seek, 3 size, 4 set length, 5 flush; -1 for
// a refusal, a failure or a set cancel flag. No call moves more than 1 MiB or
// reaches past 4 GiB.
int64_t mediaStreamCallback(void* context, uint32_t operation, int64_t offset, uint8_t* buffer,
                            int64_t lengthOrWhence);

// The adapter's reply; a reply that is not a JSON object is an empty object.
// `descriptor` must be open for reading, and for writing when `request` edits.
kolo::json::Value runMediaAdapter(int descriptor, const QVariantMap* request, const CancelFlagRef& cancel);
kolo::json::Value runMediaAdapter(const kolo::core::RegularFile& file, const CancelFlagRef& cancel);

}  // namespace sonmill
