// The media request entry inspecting an arbitrary file (media_edit.cpp edits one).
#include "media_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::expect_one_media_reply(data, size, {});
  return 0;
}
