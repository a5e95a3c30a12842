// The media request entry editing an arbitrary file with a fixed document.
#include "media_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::expect_one_media_reply(data, size, R"({"title":"T","track":"1/2","__custom":{"X":["y"]}})");
  return 0;
}
