// An UltraStar text names its audio; whatever it names, the resolved file
// stays inside the song folder or the text is refused.
#include "media/ultrastar_audio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Kept alive until the exit handler has removed the folder.
const fs::path& songFolder() {
  static const fs::path* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "kolo-fuzz-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "song/sub");
    std::ofstream(root / "song/a.mp3") << "audio";
    std::ofstream(root / "song/sub/b.ogg") << "audio";
    std::ofstream(root / "outside.mp3") << "audio";
    fs::create_symlink(root / "song/sub", root / "song/link");
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(songFolder().parent_path(), ignored);
    });
    return new fs::path(root / "song");
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path text = songFolder() / "song.txt";
  std::ofstream(text, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  try {
    const auto prepared = kolo::core::resolveUltraStarAudio(text, {});
    const fs::path inside = prepared.audioPath.lexically_relative(fs::canonical(songFolder()));
    if (inside.empty() || *inside.begin() == "..") std::abort();
  } catch (const std::invalid_argument&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
