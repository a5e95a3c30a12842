#include "remote/singer_web_page.h"

namespace kolo::qtquick {

QByteArray singerWebPageBytes() {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>Kolo Karaoke</title></head><body><h1>Kolo Karaoke</h1></body></html>\n";
}

}  // namespace kolo::qtquick
