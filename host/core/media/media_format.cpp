#include "media/media_format.h"

#include "native_calls/boundary.h"
#include "media/regular_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <vector>
#include <sys/stat.h>

namespace kolo::core {
namespace {

constexpr std::array<MediaFormat, 14> kFormats{{
    {"avi", 1, 0, 0, 3},  {"flac", 0, 0, 0, 0}, {"m4a", 0, 0, 0, 0},  {"m4v", 1, 0, 0, 3},
    {"mkv", 1, 0, 0, 3},  {"mov", 1, 0, 0, 3},  {"mp3", 0, 0, 1, 1},  {"mp4", 1, 0, 0, 3},
    {"ogg", 0, 0, 0, 0},  {"opus", 0, 0, 0, 0}, {"wav", 0, 0, 0, 0},  {"webm", 1, 0, 0, 3},
    {"zip", 2, 1, 2, 3},  {"txt", 3, 2, 2, 2},
}};
constexpr size_t kMediaExtensionCount = 13;

constexpr size_t kHeadBytes = 4096;
constexpr size_t kCdgPacket = 24;
constexpr size_t kCdgPacketsExamined = 300;
constexpr size_t kFrameSearchEnd = 1028;

bool knownCdgInstruction(uint8_t instruction) {
  switch (instruction) {
    case 1: case 2: case 6: case 20: case 24: case 30: case 31: case 38:
      return true;
    default:
      return false;
  }
}

// The first bytes of a regular file; nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readHead(const std::filesystem::path& path, size_t limit) {
  auto file = RegularFile::open(path);
  if (!file) return std::nullopt;
  std::vector<uint8_t> head(limit);
  const auto got = file->readHead(head);
  if (!got) return std::nullopt;
  head.resize(*got);
  return head;
}

bool isMediaExtension(std::string_view lowered) {
  return std::any_of(kFormats.begin(), kFormats.begin() + kMediaExtensionCount,
                     [&](const MediaFormat& f) { return f.name == lowered; });
}

std::string extensionWithoutDot(const std::filesystem::path& path) {
  std::string extension = asciiLower(pathExtension(path));
  if (!extension.empty()) extension.erase(0, 1);
  return extension;
}

}  // namespace

std::string pathExtension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name == "." || name == "..") return {};
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot);
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<MediaFormat> mediaFormatByExtension(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const std::string lowered = asciiLower(extension);
  for (const MediaFormat& format : kFormats)
    if (format.name == lowered) return format;
  return std::nullopt;
}

std::optional<MediaFormat> mediaFormatForPath(const std::filesystem::path& path) {
  if (auto row = mediaFormatByExtension(pathExtension(path))) return row;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (looksLikeMp4(path)) return mediaFormatByExtension("mp4");
  if (looksLikeMp3(path)) return mediaFormatByExtension("mp3");
  return std::nullopt;
}

bool hasMediaExtension(const std::filesystem::path& path) {
  return isMediaExtension(extensionWithoutDot(path));
}

bool hasCdgExtension(const std::filesystem::path& path) {
  return asciiLower(pathExtension(path)) == ".cdg";
}

std::string songFormatText(const std::filesystem::path& path) {
  std::string extension = extensionWithoutDot(path);
  if (isMediaExtension(extension)) return extension;
  if (looksLikeMp4(path)) return "mp4";
  if (looksLikeMp3(path)) return "mp3";
  return {};
}

bool formatPairsWithCdg(std::string_view extension) {
  const auto row = mediaFormatByExtension(extension);
  return row && row->cdgPairing == 1;
}

bool looksLikeCdg(const std::filesystem::path& path) {
  auto file = RegularFile::open(path);
  if (!file || file->size() == 0 || file->size() % kCdgPacket != 0) return false;
  const size_t packets = static_cast<size_t>(std::min<uint64_t>(file->size() / kCdgPacket, kCdgPacketsExamined));
  std::vector<uint8_t> bytes(packets * kCdgPacket);
  const auto got = file->readHead(bytes);
  if (!got || *got != bytes.size()) return false;
  size_t graphics = 0;
  size_t known = 0;
  for (size_t i = 0; i < packets; ++i) {
    const uint8_t* packet = bytes.data() + i * kCdgPacket;
    if ((packet[0] & 0x3F) != 9) continue;
    ++graphics;
    if (knownCdgInstruction(packet[1] & 0x3F)) ++known;
  }
  return graphics >= 1 && known >= 1 && 2 * graphics >= packets && 3 * known >= graphics;
}

bool looksLikeMp3(const std::filesystem::path& path) {
  const auto head = readHead(path, kHeadBytes);
  if (!head || head->size() < 4) return false;
  const std::span<const uint8_t> bytes(*head);
  try {
    if (bytes.size() >= 10) {
      if (const auto tagEnd = id3v2TagSize(bytes.first(10))) {
        if (*tagEnd >= bytes.size()) return true;
        if (*tagEnd + 4 > bytes.size()) return false;
        return isMpegFrameHeader(bytes.subspan(*tagEnd, 4));
      }
    }
    const size_t end = std::min(bytes.size(), kFrameSearchEnd) - 4;
    for (size_t offset = 0; offset <= end; ++offset)
      if (isMpegFrameHeader(bytes.subspan(offset, 4))) return true;
  } catch (const std::length_error&) {
    return false;
  }
  return false;
}

bool looksLikeMp4(const std::filesystem::path& path) {
  const auto head = readHead(path, kHeadBytes);
  if (!head) return false;
  try {
    return hasMp4Signature(*head);
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace kolo::core
