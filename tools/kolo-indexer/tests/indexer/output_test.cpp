#include "indexer/output.h"

#include <gtest/gtest.h>

namespace kolo::indexer {
namespace {

TEST(IndexerOutput, ProgressLineIsCompactJsonCappedAt99) {
  EXPECT_EQ(progress_line(140, 3, 7, "Saving \"a\"\\b\tc\x1f"),
            "PROGRESS\t{\"percent\":99,\"processed\":3,\"total\":7,"
            "\"status\":\"Saving \\\"a\\\"\\\\b\\tc\\u001f\"}\n");
  EXPECT_EQ(progress_line(70, 0, 0, "x"), "PROGRESS\t{\"percent\":70,\"processed\":0,\"total\":0,\"status\":\"x\"}\n");
}

TEST(IndexerOutput, ResultLines) {
  const BuildStats stats{2, 5, 120, 12.5, 0.0004};
  EXPECT_EQ(updated_line(stats), "UPDATED\ttracks=2\tkeys=5\tindexBytes=120\tscanMs=12.500\tbuildMs=0.000\n");
  EXPECT_EQ(published_note(stats), "kolo-indexer: published 2 tracks, 5 keys, 120 bytes in 12.500 ms\n");
  EXPECT_EQ(build_result_line(stats),
            "{\"name\":\"kolo_indexer_build\",\"tracks\":2,\"keys\":5,\"indexBytes\":120,"
            "\"scanMs\":12.500000,\"buildMs\":0.000400,\"ok\":true}\n");
}

TEST(IndexerOutput, SearchDocumentLayout) {
  SearchReport report{"let it be", 2, 1.5, 0.25, 0, {}};
  EXPECT_EQ(search_document(report),
            "{\n  \"name\": \"kolo_indexer_search\",\n  \"query\": \"let it be\",\n  \"distance\": 2,\n"
            "  \"loadMs\": 1.500000,\n  \"searchMs\": 0.250000,\n  \"matches\": 0,\n"
            "  \"results\": [\n  ],\n  \"ok\": true\n}\n");
  report.matches = 2;
  report.results = {{0, "A - \"B\""}, {7, "track #7"}};
  const std::string doc = search_document(report);
  EXPECT_NE(doc.find("  \"results\": [\n    {\"ordinal\": 0, \"label\": \"A - \\\"B\\\"\"},\n"
                     "    {\"ordinal\": 7, \"label\": \"track #7\"}\n  ],\n"),
            std::string::npos)
      << doc;
}

TEST(IndexerOutput, BenchDocumentOnlyLastCaseLacksComma) {
  const std::vector<BenchCase> cases = {{"typo", "a b", 2, 1, 2, 0.5, 0.25}, {"miss", "z", 2, 0, 0, 0, 0}};
  const std::string doc = bench_document({0, 0, 36, 0, 0}, cases);
  EXPECT_NE(doc.find("    {\"name\": \"typo\", \"query\": \"a b\", \"distance\": 2, \"prefixMatches\": 1, "
                     "\"fuzzyMatches\": 2, \"prefixMs\": 0.500000, \"fuzzyMs\": 0.250000},\n"
                     "    {\"name\": \"miss\""),
            std::string::npos)
      << doc;
  EXPECT_NE(doc.find("\"fuzzyMs\": 0.000000}\n  ],\n  \"ok\": true\n}\n"), std::string::npos) << doc;
}

}  // namespace
}  // namespace kolo::indexer
