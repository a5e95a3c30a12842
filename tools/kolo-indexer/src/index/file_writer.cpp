#include "index/file_writer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kolo::index {

namespace {
constexpr size_t kWriteBuffer = 8192;
}  // namespace

Result<BufferedWriter> BufferedWriter::create(const std::string& path) {
  const std::string temporary = path + ".tmp";
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!fd) return system_error(temporary, errno);
  BufferedWriter writer(std::move(fd), path);
  writer.buffer_.reserve(kWriteBuffer);
  return writer;
}

Done BufferedWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t take = std::min(bytes.size(), kWriteBuffer - buffer_.size());
    buffer_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (buffer_.size() == kWriteBuffer) KOLO_TRY(flush());
  }
  return done();
}

Done BufferedWriter::flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_.get(), rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error(temporary(), errno);
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  buffer_.clear();
  return done();
}

Done BufferedWriter::finish() {
  KOLO_TRY(flush());
  if (::fsync(fd_.get()) != 0) return system_error(temporary(), errno);
  if (::rename(temporary().c_str(), path_.c_str()) != 0) return system_error(path_, errno);
  finished_ = true;
  return done();
}

BufferedWriter::~BufferedWriter() {
  if (fd_ && !finished_) ::unlink(temporary().c_str());
}

Done write_whole_file(const std::string& path, std::string_view bytes) {
  auto writer = BufferedWriter::create(path);
  KOLO_TRY(writer);
  KOLO_TRY(writer->write(bytes));
  return writer->finish();
}

Done sync_directory(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) return system_error(path, errno);
  return done();
}

}  // namespace kolo::index
