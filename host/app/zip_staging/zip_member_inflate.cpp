#include "zip_staging/zip_member_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace kolo::qtquick {

namespace {

constexpr size_t kChunkBytes = 65536;

const std::string kCancelled = "ZIP extraction cancelled";

class StagingWriter {
 public:
  StagingWriter(const StagingSink& sink, uint64_t declared, const std::atomic_bool& cancel)
      : sink_(sink), declared_(declared), cancel_(cancel), crc_(crc32(0L, Z_NULL, 0)) {}

  std::string write(std::span<const uint8_t> piece) {
    if (cancel_.load()) return kCancelled;
    if (piece.size() > declared_ - written_) return "ZIP exceeds declared expanded size";
    if (piece.empty()) return {};
    if (!sink_(piece)) return "Unable to write ZIP staging asset";
    crc_ = crc32(crc_, piece.data(), static_cast<uInt>(piece.size()));
    written_ += piece.size();
    return {};
  }

  uint64_t written() const { return written_; }
  uint32_t crc() const { return static_cast<uint32_t>(crc_); }

 private:
  const StagingSink& sink_;
  uint64_t declared_;
  const std::atomic_bool& cancel_;
  uLong crc_;
  uint64_t written_ = 0;
};

bool readFully(const ArchiveBytes& archive, uint64_t offset, std::span<uint8_t> buffer) {
  return archive.readAt(offset, buffer) == static_cast<int64_t>(buffer.size());
}

std::string copyStored(const ArchiveBytes& archive, const kolo::core::ZipMemberRecord& member,
                       StagingWriter& writer, const std::atomic_bool& cancel) {
  if (member.uncompressedSize != member.compressedSize) return "Stored ZIP size mismatch";
  std::vector<uint8_t> buffer(kChunkBytes);
  uint64_t done = 0;
  while (done < member.compressedSize) {
    if (cancel.load()) return kCancelled;
    const size_t take = static_cast<size_t>(std::min<uint64_t>(kChunkBytes, member.compressedSize - done));
    std::span<uint8_t> chunk(buffer.data(), take);
    if (!readFully(archive, uint64_t(member.dataOffset) + done, chunk)) return "Truncated stored ZIP payload";
    if (std::string error = writer.write(chunk); !error.empty()) return error;
    done += take;
  }
  return {};
}

struct InflateEnd {
  void operator()(z_stream* stream) const { inflateEnd(stream); }
};

std::string inflateDeflated(const ArchiveBytes& archive, const kolo::core::ZipMemberRecord& member,
                            StagingWriter& writer, const std::atomic_bool& cancel) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return "Unable to initialize ZIP inflate";
  const std::unique_ptr<z_stream, InflateEnd> release(&stream);
  std::vector<uint8_t> input(kChunkBytes);
  std::vector<uint8_t> output(kChunkBytes);
  uint64_t remaining = member.compressedSize;
  uint64_t readOffset = member.dataOffset;
  while (true) {
    if (cancel.load()) return kCancelled;
    if (stream.avail_in == 0 && remaining > 0) {
      const size_t take = static_cast<size_t>(std::min<uint64_t>(kChunkBytes, remaining));
      if (!readFully(archive, readOffset, {input.data(), take})) return "Truncated deflated ZIP payload";
      readOffset += take;
      remaining -= take;
      stream.next_in = input.data();
      stream.avail_in = static_cast<uInt>(take);
    }
    const uInt inputBefore = stream.avail_in;
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) return "Invalid or truncated ZIP deflate stream";
    const size_t produced = output.size() - stream.avail_out;
    if (std::string error = writer.write({output.data(), produced}); !error.empty()) return error;
    if (status == Z_STREAM_END) {
      if (remaining == 0 && stream.avail_in == 0) return {};
      return "Trailing bytes in ZIP deflate member";
    }
    if (produced == 0 && stream.avail_in == inputBefore) return "ZIP inflate made no progress";
  }
}

}  // namespace

std::string inflateArchiveMember(const ArchiveBytes& archive, const StagingSink& sink,
                                 const kolo::core::ZipMemberRecord& member, const std::atomic_bool& cancel) {
  if (cancel.load()) return kCancelled;
  if ((member.method != 0 && member.method != 8) || member.compressedSize > kZipMemberByteBound ||
      member.uncompressedSize > kZipMemberByteBound || archive.sequential || !archive.readAt ||
      archive.size < uint64_t(member.dataOffset) + member.compressedSize)
    return "Invalid ZIP extraction extent/method";
  StagingWriter writer(sink, member.uncompressedSize, cancel);
  const std::string error = member.method == 0 ? copyStored(archive, member, writer, cancel)
                                               : inflateDeflated(archive, member, writer, cancel);
  if (!error.empty()) return error;
  if (cancel.load()) return kCancelled;
  if (writer.written() != member.uncompressedSize || writer.crc() != member.crc32)
    return "ZIP payload size/CRC mismatch";
  return {};
}

}  // namespace kolo::qtquick
