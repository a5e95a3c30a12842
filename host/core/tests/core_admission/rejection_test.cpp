#include "rejection/rejection.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace kolo::core {
namespace {

CoreRejection refusal(uint32_t target, uint32_t reason, uint64_t length = 0) {
  return CoreRejection{target, reason, 3, length, 128, length, 999};
}

TEST(RejectionCollector, IgnoresWhatCannotBeCounted) {
  recordCoreRejection(refusal(31, 6));  // no collector installed: nothing to touch
  CoreRejectionCollector collector;
  {
    CoreRejectionScope scope(collector);
    recordCoreRejection(refusal(31, 0));
    recordCoreRejection(refusal(0, 6));
    recordCoreRejection(refusal(48, 6));
  }
  EXPECT_EQ(collector.rejected, 0u);
  EXPECT_EQ(collector.first.target, 0u);
}

TEST(RejectionCollector, KeepsTheFirstAndCountsEveryKind) {
  CoreRejectionCollector collector;
  {
    CoreRejectionScope scope(collector);
    CoreRejectionRecordScope record(7);
    recordCoreRejection(refusal(31, 6, 200));
    recordCoreRejection(refusal(47, 1));
  }
  EXPECT_EQ(collector.rejected, 2u);
  EXPECT_EQ(collector.first.target, 31u);
  EXPECT_EQ(collector.first.reason, 6u);
  EXPECT_EQ(collector.first.record, 7u);  // the wrapper's own value is replaced
  EXPECT_EQ(collector.byTarget[30], 1u);
  EXPECT_EQ(collector.byTarget[46], 1u);
}

TEST(RejectionCollector, InnerScopesMergeOutwardEvenWhenThrowing) {
  CoreRejectionCollector outer;
  CoreRejectionCollector withOwnFirst;
  {
    CoreRejectionScope outerScope(outer);
    try {
      CoreRejectionCollector inner;
      CoreRejectionScope innerScope(inner);
      recordCoreRejection(refusal(44, 9));
      throw std::runtime_error("unit of work failed");
    } catch (const std::runtime_error&) {
    }
    recordCoreRejection(refusal(8, 1));
  }
  EXPECT_EQ(outer.rejected, 2u);
  EXPECT_EQ(outer.first.target, 44u);  // the inner refusal came first
  EXPECT_EQ(outer.byTarget[43], 1u);
  EXPECT_EQ(outer.byTarget[7], 1u);

  {
    CoreRejectionScope outerScope(withOwnFirst);
    recordCoreRejection(refusal(8, 1));
    CoreRejectionCollector inner;
    {
      CoreRejectionScope innerScope(inner);
      recordCoreRejection(refusal(44, 9));
    }
  }
  EXPECT_EQ(withOwnFirst.first.target, 8u);
  EXPECT_EQ(withOwnFirst.rejected, 2u);
}

TEST(RejectionCollector, CountersSaturate) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  CoreRejectionCollector outer;
  outer.rejected = kMax;
  outer.byTarget[0] = kMax;
  outer.first.target = 1;
  {
    CoreRejectionScope scope(outer);
    recordCoreRejection(refusal(1, 6));
    CoreRejectionCollector inner;
    inner.rejected = 5;
    inner.byTarget[0] = 5;
    CoreRejectionScope innerScope(inner);
  }
  EXPECT_EQ(outer.rejected, kMax);
  EXPECT_EQ(outer.byTarget[0], kMax);
}

TEST(RejectionCollector, RecordScopesNest) {
  CoreRejectionCollector collector;
  CoreRejectionScope scope(collector);
  {
    CoreRejectionRecordScope outer(4);
    { CoreRejectionRecordScope inner(5); }
    recordCoreRejection(refusal(37, 10));
  }
  EXPECT_EQ(collector.first.record, 4u);
}

TEST(RejectionReport, Shape) {
  CoreRejectionCollector empty;
  std::string zeros;
  for (int i = 0; i < 47; ++i) zeros += i == 0 ? "0" : ",0";
  EXPECT_EQ(coreRejectionReportJson(empty),
            "{\"rejected\":0,\"target\":0,\"reason\":0,\"offset\":0,\"length\":0,\"expected\":0,"
            "\"actual\":0,\"record\":0,\"byTarget\":[" + zeros + "]}");

  CoreRejectionCollector one;
  {
    CoreRejectionScope scope(one);
    recordCoreRejection(CoreRejection{31, 6, 0, 200, 128, 200, 0});
  }
  const std::string report = coreRejectionReportJson(one);
  EXPECT_EQ(report.rfind("{\"rejected\":1,\"target\":31,\"reason\":6,\"offset\":0,\"length\":200,"
                         "\"expected\":128,\"actual\":200,\"record\":0,\"byTarget\":[", 0),
            0u);
  std::string counters;
  for (int i = 1; i <= 47; ++i) counters += std::string(i == 1 ? "" : ",") + (i == 31 ? "1" : "0");
  EXPECT_NE(report.find("[" + counters + "]}"), std::string::npos);
}

}  // namespace
}  // namespace kolo::core
