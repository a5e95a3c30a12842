#include "indexer/scratch_directory.h"

#include "index/admission.h"
#include "index/generation_store.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <pthread.h>

namespace kolo::indexer {

namespace {

sigset_t fatal_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

index::Result<std::unique_ptr<ScratchDirectory>> ScratchDirectory::create(const std::string& prefix) {
  const sigset_t set = fatal_signals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &set, &previous);
  std::string pattern = prefix + "XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return index::system_error(pattern, error);
  }
  return std::unique_ptr<ScratchDirectory>(new ScratchDirectory(pattern, previous));
}

ScratchDirectory::ScratchDirectory(std::string path, const sigset_t& previous)
    : path_(std::move(path)), previous_(previous), watcher_([this] { watch(); }) {}

ScratchDirectory::~ScratchDirectory() {
  stop_ = true;
  watcher_.join();
  (void)index::remove_tree(path_);
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void ScratchDirectory::watch() {
  const sigset_t set = fatal_signals();
  const timespec poll{0, 100'000'000};
  while (!stop_) {
    const int signal = sigtimedwait(&set, nullptr, &poll);
    if (signal <= 0) continue;
    (void)index::remove_tree(path_);
    // End the process the way the signal would have.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
  }
}

}  // namespace kolo::indexer
