// Writes a small generation from a song list, as the build pipeline would.
#pragma once

#include "index/generation_writer.h"

#include <gtest/gtest.h>

namespace kolo::test {

inline index::IndexTrack song(std::string media, std::string artist, std::string title,
                              std::string provider = "") {
  return {std::move(media), "", std::move(artist), std::move(title), std::move(provider), 0};
}

inline index::BuildStats make_generation(const std::string& dir, std::vector<index::IndexTrack> tracks,
                                         std::string root = "/media") {
  for (size_t i = 0; i < tracks.size(); ++i) tracks[i].ordinal = static_cast<uint32_t>(i);
  index::GenerationInput input{{std::move(root)}, std::move(tracks), 0};
  index::AdmissionBudget budget;
  auto stats = index::write_generation(dir, input, budget, [](auto, auto, auto, auto) {});
  EXPECT_TRUE(stats) << stats.error();
  return stats ? *stats : index::BuildStats{};
}

}  // namespace kolo::test
