// Per-thread count of refusals from the native core library, and the scopes
// that install a collector or a record number for one unit of work.
#pragma once

#include "native/native_status.h"

#include <array>
#include <cstdint>
#include <string>

namespace kolo::core {

inline constexpr uint32_t kRejectionTargetCount = 47;

// Target kinds recorded by the wrappers.
enum RejectionTarget : uint32_t {
  kRejectUnsignedText = 1,
  kRejectJsonEncoding = 8,
  kRejectBooleanText = 9,
  kRejectControlToSpace = 11,
  kRejectWordMembership = 12,
  kRejectMediaSignature = 15,
  kRejectId3Size = 16,
  kRejectSubstring = 17,
  kRejectFileNameStart = 18,
  kRejectSpaceRuns = 19,
  kRejectTrackCode = 21,
  kRejectNearestCount = 27,
  kRejectMp4Signature = 30,
  kRejectTextParameter = 31,
  kRejectNumberText = 32,
  kRejectJsonTokenScan = 33,
  kRejectJsonTokenDecode = 34,
  kRejectTrackHeader = 35,
  kRejectTrackRow = 36,
  kRejectIndexImport = 37,
  kRejectCdgPacket = 38,
  kRejectRotationPlan = 39,
  kRejectProviderCode = 40,
  kRejectProviderFileName = 41,
  kRejectEventState = 42,
  kRejectHttpRequest = 43,
  kRejectLinkedOrder = 44,
  kRejectGenerationField = 45,
  kRejectPcmGeometry = 46,
  kRejectPcmFrames = 47,
};

// Native status codes seen in the reason field.
enum RejectionReason : uint32_t {
  kReasonInvalidView = 1,
  kReasonEmpty = 2,
  kReasonTrailing = 4,
  kReasonSizeArithmetic = 5,
  kReasonTooLarge = 6,
  kReasonBufferTooSmall = 8,
  kReasonCount = 9,
  kReasonInvalidContent = 10,
};

struct CoreRejection {
  uint32_t target = 0;
  uint32_t reason = 0;
  uint64_t offset = 0;
  uint64_t length = 0;
  uint64_t expected = 0;
  uint64_t actual = 0;
  uint64_t record = 0;  // filled in by recordCoreRejection
};

struct CoreRejectionCollector {
  uint64_t rejected = 0;
  std::array<uint64_t, kRejectionTargetCount> byTarget{};  // entry i counts kind i + 1
  CoreRejection first;
};

// Counts one refusal in the calling thread's collector. Ignored without a
// collector, for reason 0 and for targets outside 1..47.
void recordCoreRejection(CoreRejection rejection);

// Records a refused native call: the status's reason, offset, expected and
// actual, with `length` the size of the input the wrapper passed.
void recordNativeRejection(uint32_t target, const NativeStatus& status, uint64_t length);

// Installs `collector` as the thread's collector; on leaving restores the
// previous one and merges this collector's counts into it.
class CoreRejectionScope {
 public:
  explicit CoreRejectionScope(CoreRejectionCollector& collector) noexcept;
  ~CoreRejectionScope();
  CoreRejectionScope(const CoreRejectionScope&) = delete;
  CoreRejectionScope& operator=(const CoreRejectionScope&) = delete;

 private:
  CoreRejectionCollector& collector_;
  CoreRejectionCollector* previous_;
};

// Sets the thread's current record number (stamped on every refusal) for its
// lifetime.
class CoreRejectionRecordScope {
 public:
  explicit CoreRejectionRecordScope(uint64_t record) noexcept;
  ~CoreRejectionRecordScope();
  CoreRejectionRecordScope(const CoreRejectionRecordScope&) = delete;
  CoreRejectionRecordScope& operator=(const CoreRejectionRecordScope&) = delete;

 private:
  uint64_t previous_;
};

// {"rejected":..,"target":..,"reason":..,"offset":..,"length":..,"expected":..,
//  "actual":..,"record":..,"byTarget":[47 counters]}
std::string coreRejectionReportJson(const CoreRejectionCollector& collector);

}  // namespace kolo::core
