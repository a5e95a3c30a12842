// The tag library's media adapter over a file lent through the stream
// callback. Inspection only: every write operation is refused.
#pragma once

#include "worker/file_result.h"

#include "json/json.h"

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

// The adapter's reply; a reply that is not a JSON object is an empty object.
kolo::json::Value runMediaAdapter(const kolo::core::RegularFile& file, const CancelFlagRef& cancel);

}  // namespace sonmill
