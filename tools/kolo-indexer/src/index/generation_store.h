// The index root: writer lock, staging, publication, current pointer and pruning.
#pragma once

#include "index/admission.h"

#include <optional>
#include <string>

namespace kolo::index {

// Proof that the caller holds the root's writer lock; dropping it releases the lock.
struct WriterLock {
  std::string root;
  UniqueFd file;
};

bool is_generation_name(std::string_view name);

Result<WriterLock> acquire_writer_lock(const std::string& root);
Result<std::string> begin_staging(const WriterLock& lock, const std::string& name);
Result<std::string> publish_generation(const WriterLock& lock, const std::string& staging,
                                       const std::string& name);
Done prune_generations(const WriterLock& lock);
Done prune_with_lock(const std::string& root);
// The current generation directory, or the root itself when it has no pointer.
Result<std::string> read_current_pointer(const std::string& root);

Done write_current_pointer(const std::string& root, const std::string& name);
Done remove_numbered_directories(const std::string& directory,
                                 const std::optional<std::string>& kept);
// Removes a path and everything below it without following links.
Done remove_tree(const std::string& path);

}  // namespace kolo::index
