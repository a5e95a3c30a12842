#include "cdg_render/cdg_renderer.h"

#include "media/core_calls.h"
#include "media/regular_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace kolo::core {

static_assert(std::endian::native == std::endian::little, "pixel pairs are built as little-endian words");

CdgRenderer::CdgRenderer() : screen_(kScreenBytes), changeMap_(kScreenBytes), rgba_(kRgbaBytes) {}

void CdgRenderer::resetState() {
  position_ = 0;
  std::fill(screen_.begin(), screen_.end(), 0);
  palette_.fill(0);
  std::fill_n(palette_.begin() + 15 * 3, 3, 255);
  dirty_ = true;
}

void CdgRenderer::unload() {
  packets_.clear();
  checkpoints_.clear();
  loaded_ = false;
  resetState();
  render();
  dirty_ = false;
}

bool CdgRenderer::load(const std::string& pathUtf8) {
  unload();
  struct stat st {};
  if (::lstat(pathUtf8.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size < 1 || size > kMaxFileBytes) return false;
  const auto file = RegularFile::open(pathUtf8);
  if (!file || file->size() != size) return false;
  std::vector<uint8_t> data(size);
  const auto got = file->readHead(data);
  struct stat after {};
  if (!got || *got != size || ::fstat(file->descriptor(), &after) != 0 || static_cast<uint64_t>(after.st_size) != size)
    return false;
  return loadData(std::move(data));
}

bool CdgRenderer::loadData(std::vector<uint8_t> data) {
  unload();
  const uint64_t packets = data.size() / kPacketBytes;
  if (packets == 0) return false;
  data.resize(packets * kPacketBytes);
  packets_ = std::move(data);
  checkpointInterval_ = std::max(kMinCheckpointInterval, (packets + kMaxCheckpoints - 1) / kMaxCheckpoints);
  loaded_ = true;
  resetState();
  return true;
}

void CdgRenderer::applyPacket(uint64_t index) {
  if (index >= packetCount()) throw std::out_of_range("CDG packet index");
  const std::span<const uint8_t> packet(packets_.data() + index * kPacketBytes, kPacketBytes);
  if (media_calls::cdgPacket(packet, screen_, palette_, changeMap_)) dirty_ = true;
}

void CdgRenderer::checkpointStep() {
  if (position_ % checkpointInterval_ != 0 || checkpoints_.size() >= kMaxCheckpoints) return;
  if (!checkpoints_.empty() && position_ <= checkpoints_.back().packetIndex) return;
  checkpoints_.push_back(Checkpoint{position_, screen_, palette_});
}

bool CdgRenderer::prepareSeekCheckpoints(const CancellationQuery& cancelled) {
  if (!loaded_) return false;
  resetState();
  const uint64_t count = packetCount();
  for (uint64_t index = 0; index < count; ++index) {
    if (index % kMinCheckpointInterval == 0 && cancelled && cancelled()) {
      resetState();
      return false;
    }
    applyPacket(index);
    ++position_;
    checkpointStep();
  }
  const bool stopped = cancelled && cancelled();
  resetState();
  renderTo(0);
  return !stopped;
}

bool CdgRenderer::renderTo(double seconds) {
  if (!loaded_) return false;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const uint64_t count = packetCount();
  uint64_t target = count;
  if (seconds < static_cast<double>(count) / kPacketsPerSecond)
    target = std::min(count, static_cast<uint64_t>(std::floor(seconds * kPacketsPerSecond)) + 1);

  const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), target,
                                      [](uint64_t t, const Checkpoint& c) { return t < c.packetIndex; });
  if (after == checkpoints_.begin()) {
    if (target < position_) resetState();
  } else {
    const Checkpoint& checkpoint = *std::prev(after);
    if (target < position_ || position_ < checkpoint.packetIndex) {
      position_ = checkpoint.packetIndex;
      std::copy(checkpoint.screen.begin(), checkpoint.screen.end(), screen_.begin());
      palette_ = checkpoint.palette;
      dirty_ = true;
    }
  }
  while (position_ < target) {
    applyPacket(position_);
    ++position_;
    checkpointStep();
  }
  if (dirty_) {
    render();
    dirty_ = false;
  }
  return true;
}

// Two pixels at a time: a table of colour pairs indexed by both colour
// indexes, and pair counts from which the colour histogram follows.
void CdgRenderer::render() {
  std::array<std::array<uint8_t, 4>, 16> colours{};
  std::array<uint32_t, 16> words{};
  for (size_t c = 0; c < 16; ++c) {
    colours[c] = {palette_[c * 3], palette_[c * 3 + 1], palette_[c * 3 + 2], 255};
    std::memcpy(&words[c], colours[c].data(), 4);
  }
  std::array<uint64_t, 256> pairs{};
  for (size_t p = 0; p < 256; ++p) pairs[p] = words[p & 0xF] | uint64_t{words[p >> 4]} << 32;

  std::array<std::array<uint32_t, 256>, 4> pairCounts{};
  uint64_t difference = 0;
  const uint8_t* in = screen_.data();
  uint8_t* out = rgba_.data();
  for (size_t i = 0; i < kScreenBytes; i += 8, in += 8, out += 32) {
    uint64_t indexes = 0;
    std::memcpy(&indexes, in, 8);
    indexes &= 0x0F0F0F0F0F0F0F0Full;
    indexes |= indexes >> 4;  // byte 2k: pixel 2k in the low nibble, pixel 2k + 1 in the high one
    for (size_t k = 0; k < 4; ++k) {
      const auto pair = static_cast<uint8_t>(indexes >> (16 * k));
      ++pairCounts[k][pair];
      uint64_t before = 0;
      std::memcpy(&before, out + 8 * k, 8);
      difference |= before ^ pairs[pair];
      std::memcpy(out + 8 * k, &pairs[pair], 8);
    }
  }

  std::array<uint64_t, 16> histogram{};
  for (const auto& counts : pairCounts) {
    for (size_t p = 0; p < 256; ++p) {
      histogram[p & 0xF] += counts[p];
      histogram[p >> 4] += counts[p];
    }
  }
  uint64_t mostCommon = 0;
  for (size_t c = 0; c < 16; ++c) {
    uint64_t same = 0;
    for (size_t d = 0; d < 16; ++d)
      if (std::equal(colours[c].begin(), colours[c].begin() + 3, colours[d].begin())) same += histogram[d];
    mostCommon = std::max(mostCommon, same);
  }
  inkPixels_ = kScreenBytes - mostCommon;
  if (difference != 0) ++frameSerial_;
}

}  // namespace kolo::core
