#include "rejection/rejection.h"

#include <limits>

namespace kolo::core {
namespace {

thread_local CoreRejectionCollector* installedCollector = nullptr;
thread_local uint64_t currentRecord = 0;

uint64_t saturatingSum(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

}  // namespace

void recordCoreRejection(CoreRejection rejection) {
  CoreRejectionCollector* collector = installedCollector;
  if (collector == nullptr || rejection.reason == 0 || rejection.target == 0 ||
      rejection.target > kRejectionTargetCount) {
    return;
  }
  rejection.record = currentRecord;
  if (collector->rejected == 0) collector->first = rejection;
  collector->rejected = saturatingSum(collector->rejected, 1);
  auto& slot = collector->byTarget[rejection.target - 1];
  slot = saturatingSum(slot, 1);
}

void recordNativeRejection(uint32_t target, const NativeStatus& status, uint64_t length) {
  recordCoreRejection(CoreRejection{target, status.kind, status.position, length, status.expected,
                                    status.actual, 0});
}

CoreRejectionScope::CoreRejectionScope(CoreRejectionCollector& collector) noexcept
    : collector_(collector), previous_(installedCollector) {
  installedCollector = &collector_;
}

CoreRejectionScope::~CoreRejectionScope() {
  installedCollector = previous_;
  if (previous_ == nullptr || previous_ == &collector_) return;
  if (previous_->rejected == 0 && collector_.rejected != 0) previous_->first = collector_.first;
  previous_->rejected = saturatingSum(previous_->rejected, collector_.rejected);
  for (uint32_t i = 0; i < kRejectionTargetCount; ++i) {
    previous_->byTarget[i] = saturatingSum(previous_->byTarget[i], collector_.byTarget[i]);
  }
}

CoreRejectionRecordScope::CoreRejectionRecordScope(uint64_t record) noexcept
    : previous_(currentRecord) {
  currentRecord = record;
}

CoreRejectionRecordScope::~CoreRejectionRecordScope() { currentRecord = previous_; }

std::string coreRejectionReportJson(const CoreRejectionCollector& collector) {
  const CoreRejection& first = collector.first;
  std::string out;
  out.reserve(128 + kRejectionTargetCount * 2);
  auto member = [&out](const char* key, uint64_t value) {
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
    out += ',';
  };
  out += '{';
  member("rejected", collector.rejected);
  member("target", first.target);
  member("reason", first.reason);
  member("offset", first.offset);
  member("length", first.length);
  member("expected", first.expected);
  member("actual", first.actual);
  member("record", first.record);
  out += "\"byTarget\":[";
  for (uint32_t i = 0; i < kRejectionTargetCount; ++i) {
    if (i != 0) out += ',';
    out += std::to_string(collector.byTarget[i]);
  }
  out += "]}";
  return out;
}

}  // namespace kolo::core
