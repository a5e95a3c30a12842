#include "index/admission.h"

#include "index/operation_record.h"
#include "index/text_rules.h"
#include "native/utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::index {

namespace {
thread_local kolo_index_operation_record g_record{};
}

kolo_index_operation_record& last_operation() { return g_record; }

void start_operation(uint32_t operation) { g_record = {operation, 1, kFailed, 0, 0, 0}; }

std::atomic<uint64_t>& reserved_counter() {
  static std::atomic<uint64_t> counter{0};
  return counter;
}

AdmissionBudget& AdmissionBudget::operator=(AdmissionBudget&& other) noexcept {
  if (this != &other) {
    release();
    reserved_ = std::exchange(other.reserved_, 0);
  }
  return *this;
}

void AdmissionBudget::release() {
  if (reserved_ != 0) reserved_counter().fetch_sub(std::exchange(reserved_, 0));
}

Error admission_exceeded() {
  g_record.outcome = kAdmission;
  return Error{std::string(kAdmissionMessage)};
}

Done reserve_bytes(AdmissionBudget& budget, uint64_t bytes) {
  if (bytes > kOperationLimit - budget.reserved_) return admission_exceeded();
  auto& counter = reserved_counter();
  uint64_t seen = counter.load();
  do {
    if (seen > kProcessLimit || bytes > kProcessLimit - seen) return admission_exceeded();
  } while (!counter.compare_exchange_weak(seen, seen + bytes));
  budget.reserved_ += bytes;
  return done();
}

Done check_text_field(std::string_view text) {
  if (text.size() > kMaxTextField) return admission_exceeded();
  if (text.find('\0') != std::string_view::npos) return Error{"index field contains NUL"};
  return done();
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

Error system_error(std::string_view path, int error_number) {
  return Error{lossy_utf8(path) + ": " + std::strerror(error_number)};
}

namespace {
bool refused(const struct stat& st, uint64_t limit) {
  return S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode) || static_cast<uint64_t>(st.st_size) > limit;
}
}  // namespace

Result<UniqueFd> open_admitted_file(const std::string& path, uint64_t limit) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return system_error(path, errno);
  if (refused(st, limit)) return admission_exceeded();
  // O_NONBLOCK keeps a FIFO put in a file's place from stalling the open.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return errno == ELOOP ? admission_exceeded() : system_error(path, errno);
  if (::fstat(fd.get(), &st) != 0) return system_error(path, errno);
  if (refused(st, limit)) return admission_exceeded();
  return fd;
}

Result<std::vector<uint8_t>> read_admitted_file(const std::string& path, uint64_t limit,
                                                AdmissionBudget* budget) {
  auto fd = open_admitted_file(path, limit);
  KOLO_TRY(fd);
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0) return system_error(path, errno);
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > limit) return admission_exceeded();
  if (budget) KOLO_TRY(reserve_bytes(*budget, size + 1));
  std::vector<uint8_t> bytes;
  try {
    bytes.resize(size + 1);
  } catch (const std::bad_alloc&) {
    return admission_exceeded();
  }
  uint64_t got = 0;
  while (got < size + 1) {
    const ssize_t n = ::read(fd->get(), bytes.data() + got, size + 1 - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error(path, errno);
    }
    if (n == 0) break;
    got += static_cast<uint64_t>(n);
  }
  if (got != size) return admission_exceeded();
  bytes.resize(size);
  return bytes;
}

Result<std::string> read_admitted_text(const std::string& path, uint64_t limit) {
  auto bytes = read_admitted_file(path, limit, nullptr);
  KOLO_TRY(bytes);
  std::string text(bytes->begin(), bytes->end());
  if (!kolo::native::utf8_valid(text)) return Error{lossy_utf8(path) + ": invalid UTF-8 text"};
  return text;
}

}  // namespace kolo::index
