// Any byte stream loads or is refused; rendering forward, back and past the
// end never leaves the frame or the packet range.
#include "cdg_render/cdg_renderer.h"

#include <cstdlib>
#include <iterator>
#include <vector>

// Each render converts the whole screen, so an input tries two positions:
// forward to one chosen by its first byte, then back to one chosen by its last.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  kolo::core::CdgRenderer renderer;
  if (!renderer.loadData(std::vector<uint8_t>(data, data + size))) return 0;
  const double end = static_cast<double>(renderer.packetCount()) / 300.0;
  const double positions[] = {end, 0.0, end / 2, -1.0, end + 1};
  for (uint8_t choice : {data[0], data[size - 1]}) {
    if (!renderer.renderTo(positions[choice % std::size(positions)])) std::abort();
    if (renderer.position() > renderer.packetCount()) std::abort();
    if (renderer.inkPixels() > kolo::core::CdgRenderer::kScreenBytes) std::abort();
  }
  return 0;
}
