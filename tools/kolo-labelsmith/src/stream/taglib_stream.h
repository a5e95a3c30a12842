// The caller stream as the audio tag reader's file. The reader ignores I/O
// errors, so the adapter keeps the first failure text and, from then on,
// does nothing; callers check `failure()` after every reader call.
#pragma once

#include "stream/caller_stream.h"

#include <taglib/tiostream.h>

#include <optional>
#include <string>

namespace kolo::media {

class CallerStreamReader final : public TagLib::IOStream {
 public:
  explicit CallerStreamReader(const CallerStream& stream) : stream_(stream) {}

  const std::optional<std::string>& failure() const { return failure_; }
  // The first failure as a status, for the reader's callers.
  Status status() const;

  TagLib::FileName name() const override;
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector& data) override;
  // Both go through the staged span rewrite, which verifies the new bytes.
  void insert(const TagLib::ByteVector& data, unsigned long start = 0,
              unsigned long replace = 0) override;
  void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
  bool readOnly() const override { return !stream_.writable; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position p = Beginning) override;
  long tell() const override;
  long length() override;
  void truncate(long length) override;

 private:
  bool record(const Status& status) const;
  void replace_span(uint64_t start, uint64_t old_length, const TagLib::ByteVector& data);

  const CallerStream& stream_;
  mutable std::optional<std::string> failure_;
};

}  // namespace kolo::media
