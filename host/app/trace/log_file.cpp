#include "log_file.h"

#include "trace_line.h"
#include "unique_fd.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace kolo::trace {
namespace {

UniqueFd openLog(const QByteArray& path) {
  return UniqueFd(::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
}

void writeAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= written;
  }
}

}  // namespace

QByteArray previousPartPath(const QByteArray& logPath) { return logPath + ".previous.jsonl"; }

void appendLogLine(const QByteArray& logPath, const QByteArray& line) {
  UniqueFd log = openLog(logPath);
  struct stat status {};
  if (!log || ::fstat(log.get(), &status) != 0) return;
  if (status.st_size + line.size() > kMaxLogBytes) {
    log = UniqueFd();
    const QByteArray previous = previousPartPath(logPath);
    ::unlink(previous.constData());
    if (::rename(logPath.constData(), previous.constData()) != 0) return;
    log = openLog(logPath);
    if (!log) return;
  }
  writeAll(log.get(), line.constData(), line.size());
}

}  // namespace kolo::trace
