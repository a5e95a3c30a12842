// RGBA frames of a CD+G graphics file for any playback time, with seek
// checkpoints so that jumping back does not replay from the start.
#pragma once

#include "media/zip_inspection.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kolo::core {

class CdgRenderer {
 public:
  static constexpr uint32_t kWidth = 300;
  static constexpr uint32_t kHeight = 216;
  static constexpr size_t kScreenBytes = size_t{kWidth} * kHeight;
  static constexpr size_t kRgbaBytes = kScreenBytes * 4;
  static constexpr size_t kPaletteBytes = 48;
  static constexpr size_t kPacketBytes = 24;
  static constexpr uint64_t kPacketsPerSecond = 300;
  static constexpr size_t kMaxCheckpoints = 128;
  static constexpr uint64_t kMinCheckpointInterval = 1500;
  static constexpr uint64_t kMaxFileBytes = 67108864;

  CdgRenderer();
  CdgRenderer(const CdgRenderer&) = delete;
  CdgRenderer& operator=(const CdgRenderer&) = delete;

  // A regular file (links are not followed) of 1 byte to 64 MiB.
  bool load(const std::string& pathUtf8);
  // Adopts bytes already read; false when they hold no whole packet.
  bool loadData(std::vector<uint8_t> data);
  bool prepareSeekCheckpoints(const CancellationQuery& cancelled);
  bool renderTo(double seconds);

  std::span<const uint8_t> pixels() const { return rgba_; }
  uint64_t frameSerial() const { return frameSerial_; }
  uint64_t inkPixels() const { return inkPixels_; }
  uint64_t checkpointInterval() const { return checkpointInterval_; }
  size_t checkpointCount() const { return checkpoints_.size(); }
  uint64_t position() const { return position_; }
  uint64_t packetCount() const { return packets_.size() / kPacketBytes; }

 private:
  struct Checkpoint {
    uint64_t packetIndex = 0;
    std::vector<uint8_t> screen;
    std::array<uint8_t, kPaletteBytes> palette{};
  };

  void unload();
  void resetState();
  void applyPacket(uint64_t index);
  void checkpointStep();
  void render();

  std::vector<Checkpoint> checkpoints_;
  uint64_t checkpointInterval_ = kMinCheckpointInterval;
  uint64_t frameSerial_ = 0;
  uint64_t inkPixels_ = 0;
  std::vector<uint8_t> packets_;
  std::vector<uint8_t> screen_;
  std::vector<uint8_t> changeMap_;
  std::vector<uint8_t> rgba_;
  std::array<uint8_t, kPaletteBytes> palette_{};
  uint64_t position_ = 0;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace kolo::core
