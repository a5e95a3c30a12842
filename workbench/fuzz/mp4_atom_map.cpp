// The MP4 atom map and the chapter track check on the same input.
#include "inspection/chapter_track.h"
#include "inspection/mp4_atom_map.h"

#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sonmill::fuzz::InputFile input;
  const QString& path = input.write(data, size);
  const QVariantMap map = sonmill::inspectMp4AtomMap(path, QStringLiteral("Mp4"), nullptr);
  sonmill::verifyMp4ChapterTrack(path, map, nullptr);
  return 0;
}
