// The media request entry over an arbitrary file, inspected and then edited
// with a fixed document: exactly one reply, never a crash.
#include "media/media_request.h"
#include "stream/hosts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void count(const uint8_t*, uint64_t length, const uint8_t*, uint64_t, void* context) {
  if (length == 0) std::abort();
  ++*static_cast<int*>(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::media::BufferHost host(std::vector<uint8_t>(data, data + size), uint64_t{64} << 20);
  int replies = 0;
  kolo_media_request(&kolo::media::BufferHost::callback, &host, nullptr, 0, &count, &replies);
  const std::string edit = R"({"title":"T","track":"1/2","__custom":{"X":["y"]}})";
  kolo_media_request(&kolo::media::BufferHost::callback, &host, reinterpret_cast<const uint8_t*>(edit.data()), edit.size(),
                     &count, &replies);
  if (replies != 2) std::abort();
  return 0;
}
