// The MP4 scan, item reader and report over arbitrary bytes; a list that
// reads must render and read back to itself.
#include "mp4/atoms.h"
#include "stream/hosts.h"
#include "mp4/item_fields.h"
#include "mp4/writer.h"

#include <cstdlib>
#include <vector>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::media::BufferHost host(std::vector<uint8_t>(data, data + size));
  const kolo::media::CallerStream stream = host.stream(false);
  kolo::ilst::ScanState state;
  (void)kolo::ilst::scan_boxes(stream, 0, size, 0, state);
  auto items = kolo::ilst::parse_item_list(std::span<const uint8_t>(data, size));
  if (!items) return 0;
  (void)kolo::ilst::report(*items);
  const auto rendered = kolo::ilst::render_item_list(*items);
  auto back = kolo::ilst::parse_item_list(std::span<const uint8_t>(rendered).subspan(8));
  if (!back || !kolo::ilst::atoms_equal(*back, *items)) std::abort();
  return 0;
}
