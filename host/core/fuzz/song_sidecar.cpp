// A sidecar document is projected or refused; views never leave the document,
// and a foreign mediaPath always yields the empty view.
#include "text_boundary/text_boundary.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  const auto view = kolo::core::songSidecarProjection(document, "/media/Song.mp3");
  if (view.artist.size() > size || view.songTitle.size() > size || view.mediaPath.size() > size) std::abort();
  if (!view.mediaPath.empty() && view.mediaPath != "/media/Song.mp3") std::abort();
  if (view.hasText != (!view.artist.empty() || !view.songTitle.empty() || !view.mediaPath.empty())) std::abort();
  return 0;
}
