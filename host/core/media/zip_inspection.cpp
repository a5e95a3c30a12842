#include "media/zip_inspection.h"

#include "zip_metadata/zip_entries.h"
#include "zip_metadata/zip_metadata.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace kolo::core {
namespace {

namespace zm = kolo::zip_metadata;

constexpr uint64_t kChunk = 65536;
constexpr uint64_t kErrorLimit = 256;
constexpr uint64_t kEntriesMin = 2;
constexpr uint64_t kEntriesMax = 4096;
constexpr uint64_t kLocalHeaderBytes = 30;
constexpr uint64_t kDescriptorMax = 16;

[[noreturn]] void fail(std::string_view message) { throw std::invalid_argument(std::string(message)); }

void checkCancelled(const CancellationQuery& cancelled) {
  if (cancelled && cancelled()) fail("ZIP inspection cancelled");
}

// Throws the native stage's text, if any.
void raise(const KoloZipMessage& message) {
  if (message.length == 0) return;
  if (message.data == nullptr || message.length > kErrorLimit)
    throw std::runtime_error("Native ZIP error view is invalid");
  fail(std::string_view(message.data, message.length));
}

struct DirectoryFree {
  void operator()(KoloZipDirectory* d) const { kolo_zip_directory_free(d); }
};

class RangeReader {
 public:
  RangeReader(std::istream& stream, uint64_t fileSize, const CancellationQuery& cancelled)
      : stream_(stream), fileSize_(fileSize), cancelled_(cancelled) {}

  std::vector<uint8_t> read(uint64_t offset, uint64_t length) {
    if (offset > fileSize_ || fileSize_ - offset < length) fail("ZIP read exceeds file bounds");
    std::vector<uint8_t> buffer(length);
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    if (!stream_) fail("Unable to seek ZIP metadata");
    uint64_t done = 0;
    while (done < length) {
      checkCancelled(cancelled_);
      const uint64_t want = std::min(kChunk, length - done);
      stream_.read(reinterpret_cast<char*>(buffer.data() + done), static_cast<std::streamsize>(want));
      if (static_cast<uint64_t>(stream_.gcount()) != want) fail("Truncated ZIP metadata read");
      done += want;
    }
    return buffer;
  }

 private:
  std::istream& stream_;
  uint64_t fileSize_;
  const CancellationQuery& cancelled_;
};

ZipMemberRecord copyMember(const KoloZipMember& m) {
  if (m.name_length < 1 || m.name_length > zm::kNameLimit || m.name == nullptr ||
      (m.method != 0 && m.method != 8))
    throw std::runtime_error("Native ZIP member output is invalid");
  return ZipMemberRecord{std::string(reinterpret_cast<const char*>(m.name), m.name_length),
                         m.crc32,
                         m.compressed_size,
                         m.uncompressed_size,
                         m.local_header_offset,
                         m.method,
                         m.flags,
                         0};
}

KoloZipView viewOf(const std::vector<uint8_t>& bytes) { return KoloZipView{bytes.data(), bytes.size()}; }

}  // namespace

KaraokeZipInspection inspectZipArchive(std::istream& stream, uint64_t fileSize,
                                       const CancellationQuery& cancelled) {
  if (kolo_zip_size_check(fileSize) != 0) fail("ZIP file size exceeds bounds");
  RangeReader reader(stream, fileSize, cancelled);
  const uint64_t tailLength = std::min(fileSize, zm::kTailLimit);
  const std::vector<uint8_t> tail = reader.read(fileSize - tailLength, tailLength);
  if (kolo_zip_size_check(fileSize) != 0 || tail.size() != tailLength)
    fail("Invalid ZIP end-record buffer/size");

  KoloZipLocation location{};
  raise(kolo_zip_locate_end_record(tail.data(), tail.size(), fileSize, &location));
  const uint64_t directoryOffset = location.directory_offset;
  const uint64_t directorySize = location.directory_size;
  const uint64_t entries = location.entry_count;
  if (entries < kEntriesMin || entries > kEntriesMax || directorySize < 1 ||
      directorySize > zm::kDirectoryLimit || directoryOffset + directorySize > fileSize)
    throw std::runtime_error("Native ZIP location output is invalid");

  const std::vector<uint8_t> directory = reader.read(directoryOffset, directorySize);
  checkCancelled(cancelled);
  if (fileSize > zm::kArchiveLimit || kolo_zip_range_check(directoryOffset, fileSize, directorySize) != 0)
    fail("ZIP directory exceeds package bounds");

  KoloZipDirectoryResult listed{};
  std::unique_ptr<KoloZipDirectory, DirectoryFree> record(
      kolo_zip_directory_read(directory.data(), directory.size(), directoryOffset, fileSize, entries,
                              zm::kAudioLimit, zm::kGraphicsLimit, &listed));
  if (!record) {
    raise(KoloZipMessage{listed.message, listed.message_length});
    throw std::runtime_error("Native ZIP directory range is invalid");
  }
  if (listed.member_count != entries || listed.members == nullptr ||
      listed.audio_index == listed.graphics_index || listed.audio_index >= entries ||
      listed.graphics_index >= entries)
    throw std::runtime_error("Native ZIP directory output is invalid");

  KaraokeZipInspection inspection;
  inspection.members.reserve(entries);
  for (uint64_t i = 0; i < entries; ++i) {
    inspection.members.push_back(copyMember(listed.members[i]));
    if (listed.members[i].local_header_offset >= directoryOffset)
      throw std::runtime_error("Native ZIP member output is invalid");
  }
  inspection.audio = inspection.members[listed.audio_index];
  inspection.graphics = inspection.members[listed.graphics_index];

  std::vector<KoloZipExtent> extents;
  extents.reserve(entries);
  uint64_t extraTotal = 0;
  for (uint64_t i = 0; i < entries; ++i) {
    const KoloZipMember& native = listed.members[i];
    ZipMemberRecord& member = inspection.members[i];
    const uint64_t headerOffset = member.localHeaderOffset;

    const std::vector<uint8_t> header = reader.read(headerOffset, kLocalHeaderBytes);
    KoloZipView headerView = viewOf(header);
    KoloZipLocalPlan plan{};
    raise(kolo_zip_inspect_stage(0, &native, &headerView, nullptr, nullptr, nullptr, directoryOffset,
                                 extraTotal, &plan));
    if (plan.local_name_length != member.name.size() || plan.local_extra_length > 65535 ||
        plan.data_offset > directoryOffset || directoryOffset - plan.data_offset < member.compressedSize)
      throw std::runtime_error("Native ZIP local plan is invalid");

    const std::vector<uint8_t> name = reader.read(headerOffset + kLocalHeaderBytes, plan.local_name_length);
    extraTotal += plan.local_extra_length;
    if (kolo_zip_buffer_bound(extraTotal) != 0) fail("ZIP local extra fields exceed metadata limit");
    const std::vector<uint8_t> extra =
        reader.read(headerOffset + kLocalHeaderBytes + plan.local_name_length, plan.local_extra_length);
    KoloZipView nameView = viewOf(name);
    KoloZipView extraView = viewOf(extra);
    raise(kolo_zip_inspect_stage(1, &native, &headerView, &nameView, &extraView, nullptr, directoryOffset,
                                 extraTotal, &plan));

    const uint64_t dataEnd = uint64_t{plan.data_offset} + member.compressedSize;
    std::vector<uint8_t> descriptor;
    if ((member.flags & 0x8) != 0) {
      if (kolo_zip_span_check(dataEnd, directoryOffset) != 0) fail("Truncated ZIP data descriptor");
      descriptor = reader.read(dataEnd, std::min(kDescriptorMax, directoryOffset - dataEnd));
    }
    KoloZipView descriptorView = viewOf(descriptor);
    raise(kolo_zip_inspect_stage(2, &native, &headerView, &nameView, &extraView, &descriptorView,
                                 directoryOffset, extraTotal, &plan));
    if (plan.end_offset < dataEnd || plan.end_offset > directoryOffset)
      throw std::runtime_error("Native ZIP local extent is invalid");

    member.dataOffset = plan.data_offset;
    extents.push_back(KoloZipExtent{headerOffset, plan.end_offset});
    if (member.name == inspection.audio.name) inspection.audio = member;
    if (member.name == inspection.graphics.name) inspection.graphics = member;
  }
  raise(kolo_zip_member_extents_check(extents.data(), extents.size()));
  return inspection;
}

}  // namespace kolo::core
