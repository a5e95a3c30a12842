#include "index/generation_store.h"

#include "index/file_writer.h"
#include "index/open_generation.h"
#include "index/text_rules.h"
#include "white_space/white_space.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::index {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPointerPrefix = "generations/";

Done create_directories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  if (ec) return Error{lossy_utf8(path) + ": " + ec.message()};
  return done();
}

bool same_path(std::string_view a, std::string_view b) {
  return (a.starts_with('/') == b.starts_with('/')) && path_components(a) == path_components(b);
}

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool is_generation_name(std::string_view name) { return all_digits(name); }

Done remove_tree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(fs::path(path), ec);  // removes links themselves, never their targets
  if (ec) return Error{lossy_utf8(path) + ": " + ec.message()};
  return done();
}

Result<WriterLock> acquire_writer_lock(const std::string& root) {
  KOLO_TRY(create_directories(root));
  const std::string path = root + "/writer.lock";
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!fd) return system_error(path, errno);
  // flock, unlike fcntl locks, also excludes a second lock taken in this process.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Error{"index writer is busy"};
  return WriterLock{root, std::move(fd)};
}

Result<std::string> begin_staging(const WriterLock& lock, const std::string& name) {
  if (!is_generation_name(name)) return Error{"invalid generation name"};
  const std::string staging_root = lock.root + "/.staging";
  KOLO_TRY(create_directories(staging_root));
  KOLO_TRY(remove_numbered_directories(staging_root, std::nullopt));
  const std::string path = staging_root + "/" + name;
  if (::mkdir(path.c_str(), 0755) != 0) return system_error(path, errno);
  return path;
}

Done write_current_pointer(const std::string& root, const std::string& name) {
  // Written as "current.txt.tmp", then renamed over "current.txt".
  KOLO_TRY(write_whole_file(root + "/current.txt", std::string(kPointerPrefix) + name + "\n"));
  return sync_directory(root);
}

Result<std::string> publish_generation(const WriterLock& lock, const std::string& staging,
                                       const std::string& name) {
  if (!is_generation_name(name) || !same_path(staging, lock.root + "/.staging/" + name)) {
    return Error{"invalid staging path"};
  }
  {
    auto opened = open_index(staging);
    KOLO_TRY(opened);
  }
  KOLO_TRY(create_directories(lock.root + "/generations"));
  const std::string target = lock.root + "/generations/" + name;
  struct stat st {};
  // rename(2) would silently replace an empty directory, so look first.
  if (::lstat(target.c_str(), &st) == 0) return Error{"generation already exists"};
  if (::rename(staging.c_str(), target.c_str()) != 0) return system_error(target, errno);
  // The moved generation must be on disk before any pointer names it.
  auto moved = sync_directory(lock.root + "/generations");
  if (moved) moved = sync_directory(lock.root + "/.staging");
  if (!moved) {
    (void)remove_tree(target);
    return moved.take_error();
  }
  auto pointer = write_current_pointer(lock.root, name);
  if (!pointer) {
    ::unlink((lock.root + "/current.txt.tmp").c_str());
    (void)remove_tree(target);
    return pointer.take_error();
  }
  return target;
}

Result<std::string> read_current_pointer(const std::string& root) {
  const std::string path = root + "/current.txt";
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return system_error(path, errno);
    // Name a missing root itself rather than the manifest looked for in it.
    if (::stat(root.c_str(), &st) != 0) return system_error(root, errno);
    return root;
  }
  auto text = read_admitted_text(path, 4096);
  KOLO_TRY(text);
  const std::string_view trimmed = white_space::trim(*text);
  if (trimmed.size() < kPointerPrefix.size() + 1 || !trimmed.starts_with(kPointerPrefix) ||
      !all_digits(trimmed.substr(kPointerPrefix.size()))) {
    return Error{"invalid current index pointer"};
  }
  return root + "/" + std::string(trimmed);
}

Done remove_numbered_directories(const std::string& directory,
                                 const std::optional<std::string>& kept) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) return system_error(directory, errno);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      if (errno != 0) return system_error(directory, errno);
      return done();
    }
    const std::string name = entry->d_name;
    if (!all_digits(name)) continue;
    const std::string path = directory + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (kept && same_path(path, *kept)) continue;
    KOLO_TRY(remove_tree(path));
  }
}

Done prune_generations(const WriterLock& lock) {
  auto current = read_current_pointer(lock.root);
  KOLO_TRY(current);
  if (*current == lock.root) return Error{"missing current generation"};
  {
    auto opened = open_index(lock.root);
    KOLO_TRY(opened);
  }
  KOLO_TRY(remove_numbered_directories(lock.root + "/generations", *current));
  const std::string staging = lock.root + "/.staging";
  struct stat st {};
  if (::lstat(staging.c_str(), &st) == 0) {
    KOLO_TRY(remove_numbered_directories(staging, std::nullopt));
  }
  const std::string tmp = lock.root + "/current.txt.tmp";
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return system_error(tmp, errno);
  return done();
}

Done prune_with_lock(const std::string& root) {
  // Without a pointer there is nothing to prune: fail before the lock would
  // create the root and its lock file.
  struct stat st {};
  if (::lstat((root + "/current.txt").c_str(), &st) != 0 && errno == ENOENT) {
    return Error{"missing current generation"};
  }
  auto lock = acquire_writer_lock(root);
  KOLO_TRY(lock);
  return prune_generations(*lock);
}

}  // namespace kolo::index
