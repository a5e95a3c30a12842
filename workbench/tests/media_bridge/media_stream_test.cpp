// The stream callback the tag library's media adapter works through: its
// bounds at 1 MiB per call and 4 GiB per file, and cancellation.
#include "support/media_fixtures.h"
#include "worker/media_adapter.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace sonmill::testing {
namespace {

constexpr int64_t k4GiB = 4294967296LL;

class MediaStream : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath("a.bin");
    ASSERT_TRUE(writeBytes(path, QByteArray(100, 'x')));
    descriptor = ::open(path.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(descriptor, 0);
    context.descriptor = descriptor;
  }
  void TearDown() override { ::close(descriptor); }
  int64_t call(uint32_t operation, int64_t offset, int64_t lengthOrWhence, uint8_t* buffer = nullptr) {
    return mediaStreamCallback(&context, operation, offset, buffer ? buffer : scratch.data(), lengthOrWhence);
  }
  int64_t sizeOnDisk() const {
    struct stat status {};
    return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_size : -1;
  }

  QTemporaryDir folder;
  QString path;
  int descriptor = -1;
  MediaStreamContext context;
  std::vector<uint8_t> scratch = std::vector<uint8_t>(5 * 1048576);
};

TEST_F(MediaStream, SeeksAreBoundedByWhenceAndFourGiB) {
  const struct {
    int64_t offset, whence, expected;
  } cases[] = {
      {10, 0, 10},           // from the start
      {-10, 1, 90},          // from the end
      {5, 2, 95},            // from the current position (90)
      {-96, 2, -1},          // before the start
      {k4GiB, 0, k4GiB},     // exactly 4 GiB
      {k4GiB + 1, 0, -1},    // one beyond
      {0, 3, -1},            // unknown whence
  };
  for (const auto& c : cases) EXPECT_EQ(call(2, c.offset, c.whence), c.expected) << c.offset << " " << c.whence;
}

TEST_F(MediaStream, ReadsAreCappedAtOneMiBAndEndAtFourGiB) {
  ASSERT_TRUE(writeBytes(path, QByteArray(3 * 1048576, 'y')));
  EXPECT_EQ(call(0, 0, 5 * 1048576), 1048576);
  EXPECT_EQ(call(2, k4GiB, 0), k4GiB);
  EXPECT_EQ(call(0, 0, 16), 0);
  EXPECT_EQ(call(3, 0, 0), 3 * 1048576);
}

TEST_F(MediaStream, WritesAndLengthsPastFourGiBAreRefusedWhole) {
  EXPECT_EQ(call(2, k4GiB - 4, 0), k4GiB - 4);
  EXPECT_EQ(call(1, 0, 5), -1);
  EXPECT_EQ(sizeOnDisk(), 100);
  EXPECT_EQ(call(4, k4GiB + 1, 0), -1);
  EXPECT_EQ(call(4, -1, 0), -1);
  EXPECT_EQ(sizeOnDisk(), 100);
  EXPECT_EQ(call(4, 0, 0), 0);
  EXPECT_EQ(sizeOnDisk(), 0);
  EXPECT_EQ(call(2, 0, 0), 0);
  uint8_t bytes[3] = {'a', 'b', 'c'};
  EXPECT_EQ(call(1, 0, 3, bytes), 3);
  EXPECT_EQ(call(5, 0, 0), 0);
  EXPECT_EQ(fileBytes(path), "abc");
  EXPECT_EQ(call(9, 0, 0), -1);
}

TEST_F(MediaStream, ASetCancelFlagFailsEveryOperationAndTheAdapterSaysSo) {
  JobCancelFlag flag(true);
  context.cancel = &flag;
  for (uint32_t operation = 0; operation <= 5; ++operation) EXPECT_EQ(call(operation, 0, 0), -1) << operation;
  EXPECT_EQ(sizeOnDisk(), 100);

  const auto reply = runMediaAdapter(descriptor, nullptr, std::make_shared<JobCancelFlag>(true));
  EXPECT_EQ(reply.value("ok", true), false);
  EXPECT_EQ(reply.value("error", std::string()), "Caller stream operation failed or was cancelled");
}

TEST_F(MediaStream, AStreamAboveFourGiBIsRefusedByTheAdapter) {
  ASSERT_EQ(::ftruncate(descriptor, k4GiB + 1), 0);
  const auto reply = runMediaAdapter(descriptor, nullptr, nullptr);
  EXPECT_EQ(reply.value("error", std::string()), "Audio stream exceeds 4 GiB");
}

TEST(MediaAdapterEdit, ARequestEditsTheFileThroughTheStream) {
  QTemporaryDir folder;
  const QString path = folder.filePath("a.flac");
  ASSERT_TRUE(makeEncodedTone(path));
  const int descriptor = ::open(path.toLocal8Bit().constData(), O_RDWR);
  ASSERT_GE(descriptor, 0);
  const QVariantMap request{{"title", "Edited"}};
  const auto edited = runMediaAdapter(descriptor, &request, nullptr);
  EXPECT_EQ(edited.value("ok", false), true) << edited.dump();
  const auto inspected = runMediaAdapter(descriptor, nullptr, nullptr);
  ::close(descriptor);
  EXPECT_EQ(inspected["fields"].value("title", std::string()), "Edited");
}

}  // namespace
}  // namespace sonmill::testing
