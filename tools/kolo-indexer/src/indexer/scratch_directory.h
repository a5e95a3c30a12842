// A temporary directory that is removed with its contents on every way out.
#pragma once

#include "index/result.h"

#include <atomic>
#include <csignal>
#include <memory>
#include <string>
#include <thread>

namespace kolo::indexer {

// While it lives, SIGINT, SIGTERM and SIGHUP remove the directory before they
// end the process; create it before starting any other thread, so that every
// thread inherits the blocked signals.
class ScratchDirectory {
 public:
  // `prefix` is the full path up to the random suffix mkdtemp adds.
  static index::Result<std::unique_ptr<ScratchDirectory>> create(const std::string& prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  ScratchDirectory(std::string path, const sigset_t& previous);
  void watch();

  std::string path_;
  sigset_t previous_;
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace kolo::indexer
