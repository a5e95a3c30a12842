// The song index import: read and check the generation under the handle's
// index import lock, then publish under the API lock in one step.
#include "handles/kolo_core_handles.h"

#include "api/core_handle.h"
#include "index_import/index_import.h"
#include "native/utf8.h"
#include "rejection/rejection.h"

#include <cstring>
#include <limits>
#include <mutex>

using namespace kolo::core;

namespace {

void recordImport(CoreRejectionCollector& collector, uint32_t reason, uint64_t expected) {
  const CoreRejectionScope scope(collector);
  recordCoreRejection(CoreRejection{kRejectIndexImport, reason, 0, 0, expected, 0, 0});
}

int32_t failImport(kolo_core& core, const std::string& message, const CoreRejectionCollector& collector) {
  const std::lock_guard lock(core.apiLock);
  core.lastError = message;
  core.importRejections = collector;
  return 0;
}

}  // namespace

extern "C" int32_t kolo_core_import_index(kolo_core* core, const char* directory) {
  if (core == nullptr || directory == nullptr) return 0;
  CoreRejectionCollector collector;
  try {
    const std::lock_guard importLock(core->indexImportLock);
    const std::string_view dir(directory, strnlen(directory, kIndexDirectoryLimit + 1));
    if (dir.size() > kIndexDirectoryLimit || !kolo::native::utf8_valid(dir)) {
      recordImport(collector, kReasonTooLarge, kIndexDirectoryLimit);
      return failImport(*core, kIndexDirectoryInvalid, collector);
    }
    StagedIndex staged = stageIndexGeneration(dir, collector);
    if (!staged.error.empty()) return failImport(*core, staged.error, collector);
    const std::lock_guard lock(core->apiLock);
    try {
      core->state.replaceLibrary(std::move(staged.songs));
      api::noteLibraryReplaced(*core);
    } catch (...) {
      recordImport(collector, kReasonInvalidView, 0);
      core->lastError = kIndexImportFailed;
      core->importRejections = collector;
      return 0;
    }
    core->lastError.clear();
    core->importRejections = CoreRejectionCollector();
    const size_t count = core->state.songs().size();
    return count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                            : static_cast<int32_t>(count);
  } catch (...) {
    try {
      recordImport(collector, kReasonInvalidView, 0);
      return failImport(*core, kIndexImportFailed, collector);
    } catch (...) {
      return 0;
    }
  }
}
