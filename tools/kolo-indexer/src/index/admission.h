// Memory budgets and admitted file reads shared by every reader and writer of the index.
#pragma once

#include "index/result.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolo::index {

inline constexpr std::string_view kAdmissionMessage = "index resource admission exceeded";
inline constexpr uint64_t kOperationLimit = 1073741824;  // 1 GiB
inline constexpr uint64_t kProcessLimit = 2147483648;    // 2 GiB
inline constexpr size_t kMaxTextField = 32768;

// The process-wide count of bytes reserved by open generations and builds.
std::atomic<uint64_t>& reserved_counter();

// One operation's reservation; releases what it holds when destroyed.
class AdmissionBudget {
 public:
  AdmissionBudget() = default;
  AdmissionBudget(AdmissionBudget&& other) noexcept : reserved_(std::exchange(other.reserved_, 0)) {}
  AdmissionBudget& operator=(AdmissionBudget&& other) noexcept;
  ~AdmissionBudget() { release(); }
  uint64_t reserved() const { return reserved_; }
  void release();

 private:
  friend Done reserve_bytes(AdmissionBudget&, uint64_t);
  uint64_t reserved_ = 0;
};

Done reserve_bytes(AdmissionBudget& budget, uint64_t bytes);

// Sets outcome 5 in the thread's record and yields the admission failure.
Error admission_exceeded();

Done check_text_field(std::string_view text);

// An open file descriptor that closes itself.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// "<path>: <the system's description of the error>".
Error system_error(std::string_view path, int error_number);

Result<UniqueFd> open_admitted_file(const std::string& path, uint64_t limit);
Result<std::vector<uint8_t>> read_admitted_file(const std::string& path, uint64_t limit,
                                                AdmissionBudget* budget);
Result<std::string> read_admitted_text(const std::string& path, uint64_t limit);

}  // namespace kolo::index
