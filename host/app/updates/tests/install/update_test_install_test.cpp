#include "updates/update_test_install.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kolo::qtquick {
namespace {

class TestInstallTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString download(const QByteArray& bytes) {
    const QString path = dir_.filePath("numbers.json");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  QString root() const { return dir_.filePath("root"); }
  QString install(const QByteArray& bytes, QString* installed) {
    QString error;
    installTestUpdatePayload(download(bytes), root(), "1.4.0", QString(64, 'a'), installed, &error);
    return error;
  }
  QTemporaryDir dir_;
};

QByteArray numbers(int count, const QByteArray& value = "1") {
  QByteArrayList items;
  for (int i = 0; i < count; ++i) items << value;
  return "[" + items.join(',') + "]";
}

TEST_F(TestInstallTest, PackageRules) {
  const QByteArray padded = "[1]" + QByteArray(65536 - 3, ' ');
  const struct {
    const char* name;
    QByteArray bytes;
    const char* error;
  } cases[] = {
      {"bounds", "[1000000,-1000000]", ""},
      {"exactly 64 KiB", padded, ""},
      {"one byte more", padded + " ", "Test payload exceeds 64 KiB"},
      {"object", "{}", "Test payload must be a JSON array"},
      {"not JSON", "[1,", "Test payload must be a JSON array"},
      {"empty", "[]", "Test payload must contain 1 to 256 numbers"},
      {"256", numbers(256), ""},
      {"257", numbers(257), "Test payload must contain 1 to 256 numbers"},
      {"text", "[1,\"2\"]", "Test payload values must be integers"},
      {"fraction", "[1.5]", "Test payload values must be bounded integers"},
      {"too large", "[1000001]", "Test payload values must be bounded integers"},
  };
  for (const auto& c : cases) {
    QDir(root()).removeRecursively();
    QString installed = "stale";
    EXPECT_EQ(install(c.bytes, &installed), c.error) << c.name;
    const QString payload = root() + "/installed/update-test-numbers.json";
    if (*c.error) {
      EXPECT_TRUE(installed.isEmpty()) << c.name;
      EXPECT_FALSE(QFile::exists(payload)) << c.name;
    } else {
      EXPECT_EQ(installed, payload) << c.name;
      QFile file(payload);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
      EXPECT_EQ(file.readAll(), c.bytes) << c.name;
    }
  }
}

TEST_F(TestInstallTest, ReceiptFailureRemovesTheInstalledPayload) {
  ASSERT_TRUE(QDir().mkpath(root() + "/receipts/update-test-numbers.json"));
  QString installed;
  EXPECT_EQ(install("[1]", &installed), "Could not write the test install receipt");
  EXPECT_FALSE(QFile::exists(root() + "/installed/update-test-numbers.json"));
}

TEST_F(TestInstallTest, MissingRootOrDownload) {
  QString installed;
  QString error;
  EXPECT_FALSE(installTestUpdatePayload(download("[1]"), "  ", "1.4.0", QString(64, 'a'), &installed, &error));
  EXPECT_EQ(error, "KOLO_UPDATE_TEST_ROOT is not set");
  EXPECT_FALSE(installTestUpdatePayload(dir_.filePath("missing"), root(), "1.4.0", QString(64, 'a'), &installed, &error));
  EXPECT_EQ(error, "Could not read the downloaded test payload");
}

}  // namespace
}  // namespace kolo::qtquick
