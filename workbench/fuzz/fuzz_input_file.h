// The inspections read files by path: each input is rewritten into one
// private temporary file that lives for the whole fuzz run.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace sonmill::fuzz {

class InputFile {
 public:
  InputFile() {
    std::string pattern = "/tmp/sonmill-fuzz-XXXXXX";
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) std::abort();
    path_ = QString::fromStdString(pattern);
  }
  ~InputFile() {
    unlink(path_.toStdString().c_str());
    close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const QString& write(const uint8_t* data, size_t size) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<size_t>(n);
    }
    return path_;
  }

 private:
  int fd_ = -1;
  QString path_;
};

}  // namespace sonmill::fuzz
