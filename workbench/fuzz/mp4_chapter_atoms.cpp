// Random original atoms and arguments into the MP4 chapter atom rebuilders:
// the answer is a whole atom whose size field is its length, or one sentence.
#include "structure/mp4_atom_rebuild.h"

#include <cstdlib>
#include <cstring>

using namespace sonmill::atoms;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  const unsigned choice = data[0] % 5;
  std::uint64_t argument = 0;
  std::memcpy(&argument, data + 1, 8);
  const std::string_view original(reinterpret_cast<const char*>(data + 9), size - 9);
  // Arguments from the tail's bytes: a few values and titles.
  std::vector<std::uint64_t> values;
  std::vector<ChapterEntry> entries;
  for (std::size_t i = 0; i < original.size() && i < 16; ++i) {
    const auto byte = static_cast<unsigned char>(original[i]);
    values.push_back(byte * (argument % 100000 + 1));
    entries.push_back({std::string(original.substr(0, byte % (original.size() + 1))), byte * (argument % 1000) / 7.0});
  }
  std::string message;
  std::string atom;
  switch (choice) {
    case 0: atom = rebuildChapterList(original, entries, message); break;
    case 1: atom = rebuildChunkOffsets(original, argument & 1, argument >> 1, message); break;
    case 2: atom = rebuildSampleToChunk(original, argument % 1024, message); break;
    case 3: atom = rebuildSampleSizes(original, values, message); break;
    default: atom = rebuildSampleTiming(original, values, message); break;
  }
  if (atom.empty() ? message.empty() : bigEndian32(atom, 0) != atom.size()) std::abort();
  return 0;
}
