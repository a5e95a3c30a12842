#include "update_artifacts/update_transaction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

const std::string kDigest(64, 'f');

struct Record {
  std::string installed = "1.0.0", target = "1.0.1", digest = kDigest, state = "handoff-pending";
  uint64_t size = 400;
  int32_t schema = 1;
  uint32_t flags = 7;
  bool check() const {
    const kolo_update_transaction_view v{bytes(installed), installed.size(), bytes(target),
                                         target.size(),    bytes(digest),    digest.size(),
                                         bytes(state),     state.size(),     size,
                                         schema,           flags};
    return kolo_update_transaction_check(&v) == 1;
  }
};

TEST(UpdateTransaction, VersionTexts) {
  const std::pair<const char*, bool> cases[] = {
      {"1.0.0", true},   {"1.10.200", true}, {"1.01.007", true}, {"1.2.3\n", true},
      {"1.2.3\n\n", false}, {"1.0", false},  {"1.0.0.1", false}, {"2.0.0", false},
      {"1..0", false},   {"1.0.", false},    {"v1.0.0", false},  {"", false},
  };
  for (auto [version, ok] : cases) {
    Record r;
    r.target = version;
    EXPECT_EQ(r.check(), ok) << version;
    r = Record{};
    r.installed = version;
    EXPECT_EQ(r.check(), ok) << version;
  }
}

TEST(UpdateTransaction, RecordRules) {
  struct Case {
    const char* name;
    void (*change)(Record&);
    bool ok;
  };
  const Case cases[] = {
      {"valid", [](Record&) {}, true},
      {"startup-confirmed", [](Record& r) { r.state = "startup-confirmed"; }, true},
      {"cancelled", [](Record& r) { r.state = "cancelled"; }, true},
      {"capital state", [](Record& r) { r.state = "Cancelled"; }, false},
      {"schema 2", [](Record& r) { r.schema = 2; }, false},
      {"size 8192", [](Record& r) { r.size = 8192; }, true},
      {"size 8193", [](Record& r) { r.size = 8193; }, false},
      {"missing flag", [](Record& r) { r.flags = 3; }, false},
      {"digest with a line feed", [](Record& r) { r.digest += "\n"; }, true},
      {"digest of 63", [](Record& r) { r.digest.pop_back(); }, false},
      {"digest of 65", [](Record& r) { r.digest += "0"; }, false},
      {"upper-case digest", [](Record& r) { r.digest[5] = 'F'; }, false},
  };
  for (const auto& c : cases) {
    Record r;
    c.change(r);
    EXPECT_EQ(r.check(), c.ok) << c.name;
  }
  EXPECT_EQ(kolo_update_transaction_check(nullptr), 0);
  kolo_update_transaction_view bad{};
  bad.state_length = 4;
  EXPECT_EQ(kolo_update_transaction_check(&bad), 0);
}

int32_t handoff(std::string_view state, std::string_view target, std::string_view running,
                int32_t mode) {
  return kolo_update_handoff_state(bytes(state), state.size(), bytes(target), target.size(),
                                   bytes(running), running.size(), mode);
}

TEST(UpdateTransaction, HandoffStates) {
  EXPECT_EQ(handoff("", "1.0.1", "1.0.1", 1), KOLO_HANDOFF_NONE);
  EXPECT_EQ(handoff("", "1.0.1", "1.0.1", 2), KOLO_HANDOFF_NONE);
  EXPECT_EQ(handoff("cancelled", "1.0.1", "1.0.1", 2), KOLO_HANDOFF_NONE);
  EXPECT_EQ(handoff("handoff-pending", "1.0.1", "1.0.0", 1), KOLO_HANDOFF_PENDING);
  EXPECT_EQ(handoff("handoff-pending", "1.0.1", "1.0.1", 2), KOLO_HANDOFF_COMPLETED);
  EXPECT_EQ(handoff("handoff-pending", "1.0.1", "1.0.1\n", 2), KOLO_HANDOFF_INCOMPLETE);
  EXPECT_EQ(handoff("handoff-pending", "1.0.1", "1.0.1", 3), KOLO_HANDOFF_REFUSED);
  EXPECT_EQ(kolo_update_handoff_state(nullptr, 2, nullptr, 0, nullptr, 0, 2), KOLO_HANDOFF_REFUSED);
  EXPECT_EQ(kolo_update_handoff_state(bytes("x"), 1, nullptr, 5, nullptr, 0, 2), KOLO_HANDOFF_NONE)
      << "versions are read only for a pending hand-off";
  EXPECT_EQ(kolo_update_handoff_state(bytes("handoff-pending"), 15, nullptr, 5, nullptr, 0, 1),
            KOLO_HANDOFF_PENDING);
  EXPECT_EQ(kolo_update_handoff_state(bytes("handoff-pending"), 15, nullptr, 5, nullptr, 0, 2),
            KOLO_HANDOFF_REFUSED);
}

TEST(UpdateTransaction, ReceiptNeedsAllSixBitsAndADigest) {
  EXPECT_EQ(kolo_update_receipt_check(0x3F, bytes(kDigest), kDigest.size()), 1);
  EXPECT_EQ(kolo_update_receipt_check(0xFF, bytes(kDigest), kDigest.size()), 1);
  for (uint32_t missing = 0; missing < 6; ++missing) {
    EXPECT_EQ(kolo_update_receipt_check(0x3F & ~(1u << missing), bytes(kDigest), kDigest.size()), 0);
  }
  EXPECT_EQ(kolo_update_receipt_check(0x3F, bytes("abc"), 3), 0);
  EXPECT_EQ(kolo_update_receipt_check(0x3F, nullptr, 64), 0);
}

}  // namespace
