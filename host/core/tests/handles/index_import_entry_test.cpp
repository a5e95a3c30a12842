#include "handles/kolo_core_handles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct CoreFree {
  void operator()(kolo_core* c) const { kolo_core_destroy(c); }
};
using Core = std::unique_ptr<kolo_core, CoreFree>;

class IndexImportEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kolo-import-entry-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void generation(const std::string& manifest, const std::string& tracks) {
    std::ofstream(dir_ / "manifest.json", std::ios::binary) << manifest;
    std::ofstream(dir_ / "tracks.tsv", std::ios::binary) << tracks;
  }

  fs::path dir_;
  Core core_{kolo_core_create()};
};

const std::string kHeader = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider\n";

TEST_F(IndexImportEntry, ImportsAndSearchFindsTheSongs) {
  generation(R"({"mediaRoot":"/srv/kj","schema":"kolo.fst-index.v1","tracks":2})",
             kHeader + "0\tPop/Moonlight Serenade.mp3\t\tGlen\tMoonlight Serenade\tSC\n" +
                 "1\tRock/Thunder Road.mp3\tRock/Thunder Road.cdg\tBruce\tThunder Road\t\n");
  ASSERT_EQ(kolo_core_import_index(core_.get(), dir_.c_str()), 2) << kolo_core_last_error(core_.get());
  EXPECT_STREQ(kolo_core_last_error(core_.get()), "");
  EXPECT_EQ(kolo_core_song_count(core_.get()), 2);
  EXPECT_STREQ(kolo_core_song_path(core_.get(), 1), "/srv/kj/Rock/Thunder Road.mp3");
  EXPECT_STREQ(kolo_core_song_format(core_.get(), 1), "MP3");
  EXPECT_STREQ(kolo_core_song_karaoke_provider(core_.get(), 0), "SC");
  EXPECT_EQ(kolo_core_query_library(core_.get(), "thunder", 0, 10, 0, 0, 0, 0, ""), 1);
  EXPECT_STREQ(kolo_core_query_result_title(core_.get(), 0), "Thunder Road");
}

TEST_F(IndexImportEntry, BrokenGenerationLeavesTheLibrary) {
  kolo_core_add_song(core_.get(), "/old/song.mp3", "Old", "One", "mp3");
  generation(R"({"mediaRoot":"/srv"})", kHeader + "0\ta.mp3\t\tA\tT\t\n0\tb.mp3\t\tB\tU\t\n");
  EXPECT_EQ(kolo_core_import_index(core_.get(), dir_.c_str()), 0);
  EXPECT_STREQ(kolo_core_last_error(core_.get()), "An index track row is invalid");
  EXPECT_EQ(kolo_core_song_count(core_.get()), 1);
  const std::string report = kolo_core_rejection_report(core_.get());
  EXPECT_NE(report.find("\"target\":36"), std::string::npos) << report;
  EXPECT_NE(report.find("\"record\":2"), std::string::npos) << report;
}

TEST_F(IndexImportEntry, EmptyIndexAndRefusedArguments) {
  generation(R"({"mediaRoot":"/srv"})", kHeader);
  kolo_core_add_song(core_.get(), "/old/song.mp3", "Old", "One", "mp3");
  EXPECT_EQ(kolo_core_import_index(core_.get(), dir_.c_str()), 0);
  EXPECT_STREQ(kolo_core_last_error(core_.get()), "");
  EXPECT_EQ(kolo_core_song_count(core_.get()), 0);

  EXPECT_EQ(kolo_core_import_index(nullptr, dir_.c_str()), 0);
  EXPECT_EQ(kolo_core_import_index(core_.get(), nullptr), 0);
  EXPECT_EQ(kolo_core_import_index(core_.get(), std::string(32769, 'd').c_str()), 0);
  EXPECT_STREQ(kolo_core_last_error(core_.get()), "The index directory is invalid");
  EXPECT_EQ(kolo_core_import_index(core_.get(), "/tmp/\xff"), 0);
  EXPECT_STREQ(kolo_core_last_error(core_.get()), "The index directory is invalid");
}

TEST_F(IndexImportEntry, OtherCallsRunDuringAnImport) {
  std::string tracks = kHeader;
  for (int i = 0; i < 20000; ++i) {
    tracks += std::to_string(i) + "\tArtist " + std::to_string(i % 50) + " - Song " + std::to_string(i) +
              ".mp3\t\tA\tT\t\n";
  }
  generation(R"({"mediaRoot":"/srv"})", tracks);
  std::thread importer([&] { EXPECT_EQ(kolo_core_import_index(core_.get(), dir_.c_str()), 20000); });
  for (int i = 0; i < 100; ++i) {
    const int32_t count = kolo_core_song_count(core_.get());
    EXPECT_TRUE(count == 0 || count == 20000) << count;
  }
  importer.join();
}

}  // namespace
