// Frame walks of every label, and the TTA seek table, over arbitrary bytes.
#include "inspection/elementary_frames.h"
#include "inspection/tta_stream.h"
#include "media/regular_file.h"

#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sonmill::fuzz::InputFile input;
  if (size < 1) return 0;
  static const char* const labels[] = {"MP2", "AC3", "EAC3", "TTA"};
  const QString label = QString::fromLatin1(labels[data[0] % 4]);
  const auto file = kolo::core::RegularFile::open(input.write(data + 1, size - 1).toStdString());
  if (!file) return 0;
  QString message;
  sonmill::checkElementaryFrames(*file, 0, label, nullptr, message);
  sonmill::elementaryFrameLength(QByteArrayView(reinterpret_cast<const char*>(data + 1), size - 1), label);
  return 0;
}
