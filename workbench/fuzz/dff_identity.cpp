// The DSDIFF chunk walk behind the identity digest and the sound chunk lookup.
#include "inspection/dff_identity.h"

#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sonmill::fuzz::InputFile input;
  const QString& path = input.write(data, size);
  QString message;
  sonmill::readDffIdentity(path, nullptr, message);
  message.clear();
  sonmill::findDffSoundChunk(path, nullptr, message);
  return 0;
}
