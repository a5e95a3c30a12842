#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "bytes_input.h"
#include "vault_archive/vault_archive_format.h"
#include "vault_archive/vault_archive_reader.h"

namespace kolo::vault {
namespace {

namespace fs = std::filesystem;

std::string bigEndian(uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

std::string record(const std::string& path, const std::string& content) {
  return bigEndian(path.size(), 4) + path + bigEndian(content.size(), 8) + content;
}

std::string archive(const std::string& records) { return std::string(kVaultArchiveMagic) + records + bigEndian(0, 4); }

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

class VaultArchiveReader : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vault-reader-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string unpack(const std::string& bytes) {
    BytesArchiveInput input(bytes);
    return readVaultArchive(input, destination());
  }
  std::string destination() const { return (root_ / "Kolo Session x.kolo").string(); }
  // Only the destination, if anything, may be left in the parent.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path root_;
};

TEST_F(VaultArchiveReader, UnpacksNestedAndEmptyFilesOwnerOnly) {
  ASSERT_EQ(unpack(archive(record("history.json", "{}") + record("take 1/stems/vocal.flac", "abc") + record("empty", ""))), "");
  EXPECT_EQ(readWhole(destination() + "/history.json"), "{}");
  EXPECT_EQ(readWhole(destination() + "/take 1/stems/vocal.flac"), "abc");
  EXPECT_EQ(fs::file_size(destination() + "/empty"), 0u);
  struct stat info {};
  ASSERT_EQ(::stat((destination() + "/take 1/stems/vocal.flac").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(leftovers(), std::vector<std::string>{"Kolo Session x.kolo"});
}

TEST_F(VaultArchiveReader, RefusesBadArchivesAndLeavesNothing) {
  std::string many;
  for (int i = 0; i <= kMaxArchiveFiles; ++i) many += record(std::to_string(i) + ".take", "");
  const std::string header = std::string(kVaultArchiveMagic);
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"wrong magic", "KOLO-VAULT-ARCHIVE-v2\n" + record("a", "") + bigEndian(0, 4), "Invalid session archive"},
      {"short magic", "KOLO", "Invalid session archive"},
      {"parent traversal", archive(record("../x", "evil")), "Unsafe archive path"},
      {"inner traversal", archive(record("a/../../x", "evil")), "Unsafe archive path"},
      {"dot part", archive(record("./x", "")), "Unsafe archive path"},
      {"double slash", archive(record("a//b", "")), "Unsafe archive path"},
      {"trailing slash", archive(record("a/", "")), "Unsafe archive path"},
      {"absolute", archive(record("/etc/x", "")), "Invalid archive path"},
      {"backslash", archive(record("a\\b", "")), "Invalid archive path"},
      {"colon", archive(record("c:x", "")), "Invalid archive path"},
      {"nul", archive(record(std::string("a\0b", 3), "")), "Invalid archive path"},
      {"bad utf-8", archive(record("\xc0\xaf", "")), "Invalid archive path"},
      {"path cut short", header + bigEndian(10, 4) + "abc", "Invalid archive path"},
      {"path too long", header + bigEndian(4097, 4), "Invalid archive path length"},
      {"negative path length", header + bigEndian(0xffffffffu, 4), "Invalid archive path length"},
      {"duplicate path", archive(record("a", "1") + record("a", "2")), "Duplicate or unsafe archive file"},
      {"file then folder", archive(record("a", "1") + record("a/b", "2")), "Duplicate or unsafe archive file"},
      {"folder then file", archive(record("a/b", "1") + record("a", "2")), "Duplicate or unsafe archive file"},
      {"size above 512 MiB", header + bigEndian(1, 4) + "a" + bigEndian(kMaxArchiveBytes + 1, 8), "Invalid archive file size"},
      {"negative size", header + bigEndian(1, 4) + "a" + bigEndian(~0ull, 8), "Invalid archive file size"},
      {"4097 records", archive(many), "Invalid archive file size"},
      {"truncated file", header + bigEndian(1, 4) + "a" + bigEndian(5, 8) + "ab", "Truncated archive"},
      {"trailing byte", archive(record("a", "")) + "x", "Invalid archive ending"},
      {"terminator only", archive(""), "Invalid archive ending"},
      {"missing terminator", header + record("a", "1"), "Invalid archive path length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unpack(c.bytes), c.message);
    EXPECT_TRUE(leftovers().empty());
  }
}

TEST_F(VaultArchiveReader, NeverTouchesAnExistingDestination) {
  fs::create_directory(destination());
  std::ofstream(destination() + "/mine") << "keep";
  EXPECT_EQ(unpack(archive(record("mine", "theirs"))), "Download destination exists");
  EXPECT_EQ(readWhole(destination() + "/mine"), "keep");
  BytesArchiveInput input(archive(record("a", "")));
  EXPECT_EQ(readVaultArchive(input, (root_ / "missing" / "x").string()), "Destination parent must exist");
}

// A folder that appears at the destination while the archive is read must
// survive: publishing never replaces anything.
TEST_F(VaultArchiveReader, PublishRefusesAFolderMadeMeanwhile) {
  class RacingInput : public BytesArchiveInput {
   public:
    RacingInput(std::string bytes, std::string destination)
        : BytesArchiveInput(std::move(bytes)), destination_(std::move(destination)) {}
    bool rewind() override {
      fs::create_directory(destination_);
      return BytesArchiveInput::rewind();
    }

   private:
    std::string destination_;
  };
  RacingInput input(archive(record("a", "1")), destination());
  EXPECT_EQ(readVaultArchive(input, destination()), "Cannot publish download (destination must not exist)");
  EXPECT_TRUE(fs::is_empty(destination()));
  EXPECT_EQ(leftovers(), std::vector<std::string>{"Kolo Session x.kolo"});
}

}  // namespace
}  // namespace kolo::vault
