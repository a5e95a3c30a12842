#include "host/index_entries.h"

#include "index/generation_store.h"
#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using kolo::test::song;

kolo_index_operation_record record() {
  kolo_index_operation_record r{};
  return *kolo_index_last_operation(&r);
}

void expect_record(uint32_t operation, uint32_t stage, uint32_t outcome) {
  const auto r = record();
  EXPECT_EQ(r.operation, operation);
  EXPECT_EQ(r.stage, stage);
  EXPECT_EQ(r.outcome, outcome);
}

std::vector<kolo_index_row> rows;
std::vector<std::string> titles;
void collect(const kolo_index_row* row, void*) {
  rows.push_back(*row);
  titles.push_back(row->title);
}

class IndexEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    kolo::test::make_generation(dir_.path(), {song("/m/1.mp3", "Queen", "Bohemian Rhapsody", "SC"),
                                              song("/m/2.mp3", "Queen", "Bohemian Rhapsody Live"),
                                              song("/m/3.mp3", "Abba", "Waterloo")});
    rows.clear();
    titles.clear();
  }
  kolo::test::TempDir dir_;
};

TEST_F(IndexEntries, NewThreadRecordIsZero) {
  kolo_index_operation_record r{};
  std::thread([&] { kolo_index_last_operation(&r); }).join();
  EXPECT_EQ(r.operation + r.stage + r.outcome + r.inspected_entries + r.skipped_entries, 0u);
}

TEST_F(IndexEntries, OpenChecksThePathAndTracksReservedBytes) {
  EXPECT_EQ(kolo_index_generation_open(nullptr), nullptr);
  EXPECT_EQ(kolo_index_generation_open(std::string(32769, 'a').c_str()), nullptr);
  expect_record(1, 1, 5);
  EXPECT_EQ(kolo_index_generation_open("   "), nullptr);
  expect_record(1, 1, 2);
  EXPECT_EQ(kolo_index_generation_open(std::string(32768, 'a').c_str()), nullptr);
  EXPECT_EQ(record().outcome, 2u);

  const uint64_t before = kolo_index_reserved_bytes();
  kolo_index_handle* handle = kolo_index_generation_open(dir_.path().c_str());
  ASSERT_NE(handle, nullptr);
  expect_record(1, 12, 1);
  EXPECT_EQ(record().inspected_entries, 3u);
  EXPECT_GT(kolo_index_reserved_bytes(), before);
  EXPECT_STREQ(kolo_index_generation_name(handle), dir_.path().c_str());
  kolo_index_handle_free(handle);
  kolo_index_handle_free(nullptr);
  EXPECT_EQ(kolo_index_reserved_bytes(), before);
  EXPECT_EQ(kolo_index_generation_name(nullptr), nullptr);
  EXPECT_EQ(kolo_index_max_query_length(), 1024u);
  EXPECT_EQ(kolo_index_max_rows(), 4096u);
}

TEST_F(IndexEntries, SearchDeliversRowsAndRecordsTheOutcome) {
  kolo_index_handle* handle = kolo_index_generation_open(dir_.path().c_str());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(kolo_index_search(handle, "bohemian rapsody", 2, 100, collect, nullptr), 2);
  expect_record(2, 12, 1);
  EXPECT_EQ(record().inspected_entries, 2u);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(titles[0], "Bohemian Rhapsody");
  EXPECT_STREQ(rows[0].provider, "SC");
  EXPECT_EQ(rows[0].ordinal, 0u);

  rows.clear();
  EXPECT_EQ(kolo_index_search(handle, "bohemian", 0, 1, collect, nullptr), 1);  // prefix match
  EXPECT_EQ(record().inspected_entries, 1u);
  EXPECT_EQ(kolo_index_search(handle, "waterlooo", -1, 10, collect, nullptr),
            kolo_index_search(handle, "waterlooo", 3, 10, collect, nullptr));

  EXPECT_EQ(kolo_index_search(handle, "?!", 2, 10, collect, nullptr), 0);
  expect_record(2, 12, 1);
  const std::tuple<const char*, uint64_t, uint32_t> failures[] = {
      {"x", 0, 2}, {"x", 4097, 5}, {nullptr, 10, 2}};
  for (const auto& [query, limit, outcome] : failures) {
    EXPECT_EQ(kolo_index_search(handle, query, 2, limit, collect, nullptr), -1);
    expect_record(2, 1, outcome);
  }
  EXPECT_EQ(kolo_index_search(handle, std::string(1025, 'a').c_str(), 2, 10, collect, nullptr), -1);
  expect_record(2, 1, 5);
  EXPECT_NE(kolo_index_search(handle, std::string(1024, 'a').c_str(), 2, 10, collect, nullptr), -1);
  EXPECT_EQ(kolo_index_search(handle, "x", 2, 10, nullptr, nullptr), -1);
  EXPECT_EQ(kolo_index_search(nullptr, "x", 2, 10, collect, nullptr), -1);
  kolo_index_handle_free(handle);
}

TEST_F(IndexEntries, PruneTakesTheWriterLock) {
  kolo::test::TempDir root;
  EXPECT_EQ(kolo_index_generations_prune(root.path().c_str()), -1);  // no current generation
  {
    auto lock = kolo::index::acquire_writer_lock(root.path());
    ASSERT_TRUE(lock);
    auto staging = kolo::index::begin_staging(*lock, "1");
    ASSERT_TRUE(staging);
    kolo::test::make_generation(*staging, {song("/m/a.mp3", "", "A song")});
    ASSERT_TRUE(kolo::index::publish_generation(*lock, *staging, "1"));
    EXPECT_EQ(kolo_index_generations_prune(root.path().c_str()), -1);
    expect_record(3, 13, 2);
  }
  EXPECT_EQ(kolo_index_generations_prune(root.path().c_str()), 0);
  expect_record(3, 12, 1);
}

TEST_F(IndexEntries, ProviderCodeOfAMediaFile) {
  char buffer[8] = "xyz";
  EXPECT_EQ(kolo_media_provider_code((dir_ / "none.mp3").c_str(), buffer, 3), -1);
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(kolo_media_provider_code((dir_ / "none.mp3").c_str(), buffer, 4), 0);
  EXPECT_STREQ(buffer, "");

  std::string body = std::string("\x03KARAOKE_PROVIDER\0", 18) + "sf";
  std::string tag = std::string("ID3\x04\0\0\0\0\0", 9) + static_cast<char>(10 + body.size()) + "TXXX" +
                    std::string("\0\0\0", 3) + static_cast<char>(body.size()) + std::string("\0\0", 2) + body;
  kolo::test::write_file(dir_ / "tagged.mp3", tag);
  EXPECT_EQ(kolo_media_provider_code((dir_ / "tagged.mp3").c_str(), buffer, 4), 1);
  EXPECT_EQ(std::string(buffer, 3), std::string("SF\0", 3));

  kolo_index_search(nullptr, "x", 0, 1, collect, nullptr);  // leaves operation 2, stage 1
  EXPECT_EQ(kolo_media_provider_code(std::string(32769, 'a').c_str(), buffer, 4), -1);
  expect_record(2, 1, 5);
}

TEST_F(IndexEntries, StructuredConvertAlwaysGivesGcf) {
  static std::string out;
  auto keep = [](const uint8_t* data, uint64_t length, void*) -> int32_t {
    out.assign(reinterpret_cast<const char*>(data), length);
    return 0;
  };
  const std::string json = R"({"a":1,"b":["x"]})";
  ASSERT_TRUE(kolo_index_structured_convert(reinterpret_cast<const uint8_t*>(json.data()), json.size(), keep, nullptr));
  const std::string gcf = out;
  EXPECT_EQ(gcf.rfind("GCF", 0), 0u) << gcf;
  ASSERT_TRUE(kolo_index_structured_convert(reinterpret_cast<const uint8_t*>(gcf.data()), gcf.size(), keep, nullptr));
  EXPECT_EQ(out, gcf);
  EXPECT_FALSE(kolo_index_structured_convert(reinterpret_cast<const uint8_t*>(json.data()), 0, keep, nullptr));
  EXPECT_FALSE(kolo_index_structured_convert(reinterpret_cast<const uint8_t*>(json.data()), 67108865, keep, nullptr));
  EXPECT_FALSE(kolo_index_structured_convert(reinterpret_cast<const uint8_t*>(json.data()), json.size(), nullptr, nullptr));
}

}  // namespace
