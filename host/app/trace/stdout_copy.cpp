#include "stdout_copy.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace kolo::trace {
namespace {

bool writableNow(int fd) {
  pollfd target{fd, POLLOUT, 0};
  int ready;
  do {
    ready = ::poll(&target, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready == 1 && (target.revents & POLLOUT) != 0 && (target.revents & (POLLERR | POLLNVAL)) == 0;
}

}  // namespace

void ignoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

void copyLineWithoutBlocking(int fd, const QByteArray& line) {
  const char* data = line.constData();
  qsizetype remaining = line.size();
  // A line of at most PIPE_BUF bytes goes into a pipe whole once poll says
  // there is room; other kinds of output may take it in parts.
  while (remaining > 0 && writableNow(fd)) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(remaining));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    remaining -= written;
  }
}

}  // namespace kolo::trace
