#include "crash_marker.h"

#include "crash_record.h"
#include "sanitizer_build.h"
#include "trace/session_trace.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Opened before any fault; the hook touches nothing else.
std::atomic<int> markerFd{-1};

// Kept for the whole run: a stack overflow needs somewhere else to run the hook.
std::unique_ptr<char[]> alternateStack;

void onFatalSignal(int signal, siginfo_t*, void*) {
  const int fd = markerFd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const kolo::crash::CrashRecord record = kolo::crash::crashRecord(static_cast<uint32_t>(::getpid()),
                                                                     static_cast<uint32_t>(::gettid()),
                                                                     static_cast<uint32_t>(signal));
    [[maybe_unused]] const ssize_t written = ::write(fd, record.data(), record.size());
  }
  ::_exit(128 + signal);
}

void installAlternateStack() {
  const size_t size = std::max<size_t>(static_cast<size_t>(::sysconf(_SC_SIGSTKSZ)), 65536);
  alternateStack = std::make_unique<char[]>(size);
  stack_t stack{};
  stack.ss_sp = alternateStack.get();
  stack.ss_size = size;
  ::sigaltstack(&stack, nullptr);
}

}  // namespace

void armCrashDumps() {
  if constexpr (kolo::crash::kSanitizerBuild) return;
  const QString log = sessionTraceFilePath();
  if (log.isEmpty()) return;
  const int fd = ::open(QFile::encodeName(log + QStringLiteral(".crash.bin")).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const int previous = markerFd.exchange(fd);
  if (previous >= 0) ::close(previous);
  if (!alternateStack) installAlternateStack();
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
}
