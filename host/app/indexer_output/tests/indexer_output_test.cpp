#include "indexer_output/indexer_output.h"

#include <gtest/gtest.h>

namespace kolo::indexer_output {
namespace {

const std::string kOutput =
    "PROGRESS\t{\"percent\":12,\"processed\":3,\"total\":25,\"status\":\"Scanning\"}\r\n"
    "  UPDATED generations/4 \n"
    "noise\n"
    "FAILED\r\n"
    "PROG";

TEST(LineAssembler, SplitAtEveryByteGivesTheSameLines) {
  LineAssembler whole;
  const auto expected = whole.feed(kOutput);
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(expected[1], "UPDATED generations/4");
  EXPECT_EQ(expected[3], "FAILED");
  for (size_t cut = 0; cut <= kOutput.size(); ++cut) {
    LineAssembler pieces;
    auto lines = pieces.feed(std::string_view(kOutput).substr(0, cut));
    for (auto& line : pieces.feed(std::string_view(kOutput).substr(cut))) lines.push_back(line);
    EXPECT_EQ(lines, expected) << "cut at " << cut;
    EXPECT_EQ(pieces.pendingBytes(), 4u);
  }
}

TEST(LineAssembler, OnlyAnUnterminatedRemainderOverTheLimitIsOversized) {
  LineAssembler assembler;
  // A burst of many complete lines is far above the limit but fine.
  std::string burst;
  while (burst.size() < 4 * kMaxPendingBytes) burst += "PROGRESS\t{}\n";
  EXPECT_FALSE(assembler.feed(burst).empty());
  EXPECT_FALSE(assembler.oversized());
  assembler.feed(std::string(kMaxPendingBytes, 'x'));
  EXPECT_FALSE(assembler.oversized());
  assembler.feed("x");
  EXPECT_TRUE(assembler.oversized());
}

TEST(IndexerLine, KindsAndProgressValues) {
  struct Case {
    std::string line;
    LineKind kind;
    int percent;
    bool shown;
  };
  const Case cases[] = {
      {"PROGRESS\t{\"percent\":42,\"processed\":7,\"total\":9,\"status\":\"Indexing\"}", LineKind::Progress, 42, true},
      {"PROGRESS\t{\"percent\":0,\"status\":\"Start\"}", LineKind::Progress, 0, true},
      {"PROGRESS\t{\"percent\":99.0,\"status\":\"x\"}", LineKind::Progress, 99, true},
      {"PROGRESS\t{\"percent\":100,\"status\":\"Done\"}", LineKind::Progress, 100, false},
      {"PROGRESS\t{\"percent\":-1,\"status\":\"x\"}", LineKind::Progress, -1, false},
      {"PROGRESS\t{\"percent\":1.5,\"status\":\"x\"}", LineKind::Progress, -1, false},
      {"PROGRESS\t{\"percent\":\"5\",\"status\":\"x\"}", LineKind::Progress, -1, false},
      {"PROGRESS\t{\"percent\":5,\"status\":\"\"}", LineKind::Progress, 5, false},
      {"PROGRESS\t{\"percent\":5,\"status\":7}", LineKind::Progress, 5, false},
      {"PROGRESS\t{\"percent\":5", LineKind::Progress, -1, false},
      {"PROGRESS\t[5]", LineKind::Progress, -1, false},
      {"PROGRESS {\"percent\":5,\"status\":\"x\"}", LineKind::Other, -1, false},
      {"UPDATED", LineKind::Updated, -1, false},
      {"UPDATEDanything", LineKind::Updated, -1, false},
      {"FAILED", LineKind::Failed, -1, false},
      {"FAILED now", LineKind::Other, -1, false},
      {"", LineKind::Other, -1, false},
  };
  for (const Case& c : cases) {
    const IndexerLine parsed = parseIndexerLine(c.line);
    EXPECT_EQ(parsed.kind, c.kind) << c.line;
    EXPECT_EQ(parsed.percent, c.percent) << c.line;
    EXPECT_EQ(isShownProgress(parsed), c.shown) << c.line;
  }
}

TEST(IndexerLine, CountsReadAsUnsigned64Bit) {
  const IndexerLine big =
      parseIndexerLine("PROGRESS\t{\"percent\":1,\"processed\":18446744073709551615,\"total\":2.9,\"status\":\"s\"}");
  EXPECT_EQ(big.processed, 18446744073709551615ull);
  EXPECT_EQ(big.total, 2u);
  const IndexerLine negative = parseIndexerLine("PROGRESS\t{\"percent\":1,\"processed\":-4,\"status\":\"s\"}");
  EXPECT_EQ(negative.processed, 0u);
}

}  // namespace
}  // namespace kolo::indexer_output
