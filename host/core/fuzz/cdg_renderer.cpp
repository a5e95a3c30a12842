// Any byte stream loads or is refused; rendering forward, back and past the
// end never leaves the frame or the packet range.
#include "cdg_render/cdg_renderer.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::core::CdgRenderer renderer;
  if (!renderer.loadData(std::vector<uint8_t>(data, data + size))) return 0;
  const double end = static_cast<double>(renderer.packetCount()) / 300.0;
  for (double t : {end, 0.0, end / 2, -1.0, end + 1}) {
    if (!renderer.renderTo(t) || renderer.position() > renderer.packetCount()) std::abort();
    if (renderer.inkPixels() > kolo::core::CdgRenderer::kScreenBytes) std::abort();
  }
  return 0;
}
