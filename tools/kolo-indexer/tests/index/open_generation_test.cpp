#include "index/open_generation.h"

#include "index/operation_record.h"
#include "index/search.h"
#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kolo::index {
namespace {

class OpenIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    stats_ = test::make_generation(dir_.path(), {test::song("/m/a.mp3", "Queen", "Bohemian Rhapsody"),
                                                 test::song("/m/b.mp3", "", "Yesterday")});
  }
  void set_manifest(const std::string& text) { test::write_file(dir_ / "manifest.json", text); }
  std::string open_error() {
    auto opened = open_index(dir_.path());
    return opened ? "" : opened.error();
  }
  test::TempDir dir_;
  BuildStats stats_;
};

TEST_F(OpenIndex, OpensAWrittenGenerationAndRecordsIt) {
  const uint64_t before = reserved_counter().load();
  {
    auto opened = open_index(dir_.path());
    ASSERT_TRUE(opened) << opened.error();
    const OpenGeneration& g = **opened;
    EXPECT_EQ(g.media_root, "/media");
    EXPECT_EQ(g.songs.size(), 2u);
    EXPECT_EQ(g.key_map.key_count(), stats_.keys);
    EXPECT_EQ(g.postings.size(), stats_.keys);
    EXPECT_EQ(g.identity, dir_.path());
    const auto& r = last_operation();
    EXPECT_EQ(r.operation, 1u);
    EXPECT_EQ(r.stage, 12u);
    EXPECT_EQ(r.outcome, 1u);
    EXPECT_EQ(r.inspected_entries, 2u);
    EXPECT_GT(reserved_counter().load(), before + kOpenStartReservation);
  }
  EXPECT_EQ(reserved_counter().load(), before);
}

TEST_F(OpenIndex, ManifestRules) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"mediaRoot":"   "})", "missing mediaRoot in manifest"},
      {R"({"mediaRoot":5})", "missing mediaRoot in manifest"},
      {R"(["/m"])", "missing mediaRoot in manifest"},
      {R"({"mediaRoot":"/m","schema":"other"})", "invalid index schema"},
      {R"({"mediaRoot":"/m","tracks":500001})", "invalid manifest track count"},
      {R"({"mediaRoot":"/m","tracks":-1})", "invalid manifest track count"},
      {R"({"mediaRoot":"/m","tracks":3.0})", "invalid manifest track count"},
      {R"({"mediaRoot":"/m","tracks":"2"})", "invalid manifest track count"},
      {R"({"mediaRoot":"/m","tracks":3})", "manifest track count disagrees"},
      {R"({"mediaRoot":"/m","keys":"5"})", "manifest key count disagrees"},
      {R"({"mediaRoot":"/m","keys":1})", "manifest key count disagrees"},
      {R"({"mediaRoot":"/m"})", ""},
  };
  for (const auto& [text, message] : cases) {
    set_manifest(text);
    EXPECT_EQ(open_error(), message) << text;
  }
}

TEST_F(OpenIndex, ManifestNestingAndSizeLimits) {
  auto nested = [](int levels) {
    return R"({"mediaRoot":"/m","x":)" + std::string(levels - 1, '[') + "0" +
           std::string(levels - 1, ']') + "}";
  };
  set_manifest(nested(32));
  EXPECT_EQ(open_error(), "");
  set_manifest(nested(33));
  EXPECT_EQ(open_error(), kAdmissionMessage);
  EXPECT_EQ(last_operation().outcome, 5u);

  std::string exact = R"({"mediaRoot":"/m","pad":"")";
  exact.insert(exact.size() - 1, std::string(kManifestLimit - exact.size() - 1, 'x'));
  exact += "}";
  ASSERT_EQ(exact.size(), kManifestLimit);
  set_manifest(exact);
  EXPECT_EQ(open_error(), "");
  set_manifest(exact + " ");
  EXPECT_EQ(open_error(), kAdmissionMessage);
}

TEST_F(OpenIndex, CrossChecksAndPhases) {
  // Drop the last posting row: counts disagree while reading postings.
  std::string postings = test::read_file(dir_ / "postings.tsv");
  postings.erase(postings.rfind('\n', postings.size() - 2) + 1);
  test::write_file(dir_ / "postings.tsv", postings);
  EXPECT_EQ(open_error(), "index key and posting counts disagree");
  EXPECT_EQ(last_operation().stage, 5u);
  EXPECT_EQ(last_operation().outcome, 2u);

  SetUp();
  test::write_file(dir_ / "tracks.tsv", "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\n0\ta\t\t\t\n");
  EXPECT_EQ(open_error(), "manifest track count disagrees");
  set_manifest(R"({"mediaRoot":"/m"})");
  EXPECT_EQ(open_error(), "index posting references an unknown track");
  test::write_file(dir_ / "tracks.tsv", "");
  EXPECT_EQ(open_error(), "missing index track header");
  EXPECT_EQ(last_operation().stage, 6u);
}

TEST_F(OpenIndex, LinksAndMissingFilesAreRefused) {
  std::filesystem::rename(dir_ / "keys.fst", dir_ / "real.fst");
  std::filesystem::create_symlink("real.fst", dir_ / "keys.fst");
  EXPECT_EQ(open_error(), kAdmissionMessage);
  EXPECT_EQ(last_operation().stage, 4u);
  EXPECT_EQ(last_operation().outcome, 5u);
  std::filesystem::remove(dir_ / "keys.fst");
  std::filesystem::create_hard_link(dir_ / "real.fst", dir_ / "keys.fst");
  EXPECT_EQ(open_error(), "");
  std::filesystem::remove(dir_ / "manifest.json");
  EXPECT_NE(open_error(), "");
  EXPECT_EQ(last_operation().stage, 3u);
}

TEST(Admission, ProcessLimitIsSharedAndReleased) {
  const uint64_t before = reserved_counter().load();
  AdmissionBudget a, b, c;
  ASSERT_TRUE(reserve_bytes(a, kOperationLimit));
  EXPECT_FALSE(reserve_bytes(a, 1));
  ASSERT_TRUE(reserve_bytes(b, kProcessLimit - kOperationLimit - before));
  EXPECT_EQ(reserved_counter().load(), kProcessLimit);
  EXPECT_EQ(reserve_bytes(c, 1).error(), kAdmissionMessage);
  b.release();
  EXPECT_TRUE(reserve_bytes(c, 1));
}

TEST(Admission, OpenIsRefusedWhenTheProcessIsFull) {
  test::TempDir dir;
  test::make_generation(dir.path(), {});
  AdmissionBudget hog, more;
  ASSERT_TRUE(reserve_bytes(hog, kOperationLimit));
  ASSERT_TRUE(reserve_bytes(more, kProcessLimit - reserved_counter().load() - 1000));
  auto opened = open_index(dir.path());
  EXPECT_EQ(opened.error(), kAdmissionMessage);
  EXPECT_EQ(last_operation().stage, 1u);
  EXPECT_EQ(last_operation().outcome, 5u);
}

TEST(Admission, TextFieldsAndFileReads) {
  EXPECT_TRUE(check_text_field(""));
  EXPECT_TRUE(check_text_field(std::string(32768, 'x')));
  EXPECT_EQ(check_text_field(std::string(32769, 'x')).error(), kAdmissionMessage);
  test::TempDir dir;
  test::write_file(dir / "f", "12345");
  EXPECT_TRUE(read_admitted_file(dir / "f", 5, nullptr));
  EXPECT_EQ(read_admitted_file(dir / "f", 4, nullptr).error(), kAdmissionMessage);
  EXPECT_EQ(read_admitted_file(dir.path(), 4096, nullptr).error(), kAdmissionMessage);
}

// The key map stays mapped from its file: writing the directory again must
// replace the files, never rewrite the mapped ones in place.
TEST_F(OpenIndex, AnOpenGenerationOutlivesANewBuildIntoItsDirectory) {
  auto opened = open_index(dir_.path());
  ASSERT_TRUE(opened) << opened.error();
  test::make_generation(dir_.path(), {test::song("/m/z.mp3", "", "Zz")});
  const OpenGeneration& g = **opened;
  auto found = search(g, "bohemian rhapsody", 0);
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ(*found, std::vector<uint32_t>{0});
  EXPECT_EQ(g.songs[0].title, "Bohemian Rhapsody");
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
  }
}

}  // namespace
}  // namespace kolo::index
