#include "admission/update_checks.h"
#include "rejection/profile_recovery.h"
#include "rejection/rejection.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolo::core {
namespace {

TEST(Forwarders, PassVerdictsThrough) {
  EXPECT_EQ(profileEntryKind(0), 1);
  const std::vector<uint8_t> flags = {3, 1, 3, 2};
  EXPECT_EQ(profileObjectPositions(flags), (std::vector<uint64_t>{0, 2}));
  EXPECT_EQ(updateReadinessCode(1), 1u);
  EXPECT_EQ(updateArtifactAccepted(0.5, 31, std::string(64, 'a')).status, 3u);
  EXPECT_EQ(updateHandoffState("", "a", "a", 5), 4);
}

}  // namespace
}  // namespace kolo::core
