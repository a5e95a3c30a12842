// Test helper: arms the crash hook, prints the marker path ("marker <path>")
// and the id of the thread that will fault ("thread <tid>"), then ends as its
// argument says: clean, segv, segv-worker, overflow, abort, fpe, ill or bus.
#include "crash/crash_marker.h"
#include "trace/session_trace.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

volatile int* volatile nowhere = nullptr;

void announceFaultingThread() {
  std::printf("thread %d\n", static_cast<int>(::gettid()));
  std::fflush(stdout);
}

// Recurses until the stack runs out; `limit` is never reached.
int exhaustStack(int depth, int limit) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth == limit) return frame[0];
  return exhaustStack(depth + 1, limit) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  armCrashDumps();
  std::printf("marker %s.crash.bin\n", qPrintable(sessionTraceFilePath()));
  const char* mode = argc > 1 ? argv[1] : "clean";
  if (std::strcmp(mode, "segv-worker") == 0) {
    std::thread worker([] {
      announceFaultingThread();
      *nowhere = 1;
    });
    worker.join();
  }
  announceFaultingThread();
  if (std::strcmp(mode, "segv") == 0) *nowhere = 1;
  if (std::strcmp(mode, "overflow") == 0) return exhaustStack(0, -argc);
  if (std::strcmp(mode, "abort") == 0) std::abort();
  if (std::strcmp(mode, "fpe") == 0) std::raise(SIGFPE);
  if (std::strcmp(mode, "ill") == 0) std::raise(SIGILL);
  if (std::strcmp(mode, "bus") == 0) std::raise(SIGBUS);
  return 0;
}
