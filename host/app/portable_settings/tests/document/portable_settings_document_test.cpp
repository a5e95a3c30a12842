// Reading, merging and writing the portable settings document.
#include "portable_settings/portable_settings_document.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A JSON object of exactly `size` bytes.
QByteArray objectOfSize(qsizetype size) {
  QByteArray bytes = R"({"pad":")";
  bytes += QByteArray(size - bytes.size() - 2, 'x');
  bytes += "\"}";
  return bytes;
}

TEST(PortableSettingsMerge, KeepsBaseKeysAndReplacesWhatTheRulesSay) {
  struct Case {
    const char* base;
    const char* overlay;
    const char* merged;
  };
  const Case cases[] = {
      {R"({"a":{"x":1,"y":2},"c":5})", R"({"a":{"x":3}})", R"({"a":{"x":3,"y":2},"c":5})"},
      {R"({"a":{"x":1,"y":2},"c":5})", R"({"a":{}})", R"({"a":{},"c":5})"},
      {R"({"a":[1,2,3]})", R"({"a":[4]})", R"({"a":[4]})"},
      {R"({"a":5,"handAdded":{"k":true}})", R"({"a":{"x":1}})", R"({"a":{"x":1},"handAdded":{"k":true}})"},
      {R"({"lyricSelections":{"old":1}})", R"({"lyricSelections":{"new":2}})", R"({"lyricSelections":{"new":2}})"},
      {R"({"filler":{"playlistsByPlatform":{"linux":{"A":[],"B":[]},"windows":{"W":[]}}}})",
       R"({"filler":{"playlistsByPlatform":{"linux":{"A":[]}}}})",
       R"({"filler":{"playlistsByPlatform":{"linux":{"A":[]},"windows":{"W":[]}}}})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mergeJsonObjects(parse(c.base), parse(c.overlay)), parse(c.merged)) << c.overlay;
  }
}

class PortableSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString path() const { return dir_.filePath(QStringLiteral("kolo.json")); }
  QStringList folderEntries() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir dir_;
};

TEST_F(PortableSettingsFileTest, ReadsOnlyRegularObjectFilesUpToOneMebibyte) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool read;
  };
  const Case cases[] = {
      {"empty", QByteArray(), false},
      {"exactly 1 MiB", objectOfSize(1048576), true},
      {"one byte more", objectOfSize(1048577), false},
      {"array", "[1,2]", false},
      {"typo", R"({"a":1,})", false},
      {"object", R"({"a":1})", true},
      {"byte order mark", "\xEF\xBB\xBF{\"a\":1}", true},
      {"nested 2000 deep", "{\"a\":" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}", false},
  };
  for (const Case& c : cases) {
    writeBytes(path(), c.bytes);
    EXPECT_EQ(readPortableSettingsDocument(path()).has_value(), c.read) << c.name;
  }
  EXPECT_FALSE(readPortableSettingsDocument(dir_.filePath(QStringLiteral("missing.json"))).has_value());
  writeBytes(path(), R"({"a":1,"a":2})");
  EXPECT_EQ(readPortableSettingsDocument(path())->document.value("a"), 2);
}

TEST_F(PortableSettingsFileTest, NeitherReadsNorWritesThroughALink) {
  const QString target = dir_.filePath(QStringLiteral("target.json"));
  writeBytes(target, R"({"a":1})");
  ASSERT_TRUE(QFile::link(target, path()));
  EXPECT_FALSE(readPortableSettingsDocument(path()).has_value());
  EXPECT_FALSE(writePortableSettingsDocument(path(), parse(R"({"b":2})")).ok);
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray(R"({"a":1})"));
}

TEST_F(PortableSettingsFileTest, ASaveKeepsKeysTheOperatorAddedAndRecordsItsFileTime) {
  writeBytes(path(), R"({"handAdded":"keep me","playback":{"tempo":1.0,"mine":true}})");
  std::atomic<qint64> written{-1};
  const PortableWriteResult result = writePortableSettingsDocument(path(), parse(R"({"playback":{"tempo":1.2}})"), &written);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(written.load(), result.modifiedMs);
  EXPECT_EQ(result.modifiedMs, portableSettingsModifiedMs(path()));
  const auto reread = readPortableSettingsDocument(path());
  ASSERT_TRUE(reread.has_value());
  EXPECT_EQ(reread->document, parse(R"({"handAdded":"keep me","playback":{"tempo":1.2,"mine":true}})"));
  EXPECT_EQ(folderEntries(), QStringList{"kolo.json"});
}

TEST_F(PortableSettingsFileTest, AnUnchangedSaveLeavesTheFileAndItsTimeAlone) {
  const QJsonObject settings = parse(R"({"playback":{"tempo":1.2}})");
  const PortableWriteResult first = writePortableSettingsDocument(path(), settings);
  ASSERT_TRUE(first.ok);
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QDateTime earlier = QDateTime::fromMSecsSinceEpoch(first.modifiedMs - 5000);
  ASSERT_TRUE(file.setFileTime(earlier, QFileDevice::FileModificationTime));
  file.close();
  const PortableWriteResult second = writePortableSettingsDocument(path(), settings);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.modifiedMs, earlier.toMSecsSinceEpoch());
  EXPECT_EQ(portableSettingsModifiedMs(path()), earlier.toMSecsSinceEpoch());
}

TEST_F(PortableSettingsFileTest, AnUnusableDocumentIsKeptBeforeItIsReplaced) {
  const QByteArray typo = R"({"handAdded":"keep me",})";
  writeBytes(path(), typo);
  const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
  ASSERT_TRUE(writePortableSettingsDocument(path(), parse(R"({"version":1})"), nullptr, now).ok);
  EXPECT_EQ(folderEntries(), (QStringList{"kolo.json", "kolo.json.invalid-20260304-050607"}));
  QFile kept(dir_.filePath(QStringLiteral("kolo.json.invalid-20260304-050607")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), typo);
  EXPECT_EQ(readPortableSettingsDocument(path())->document, parse(R"({"version":1})"));
}

TEST_F(PortableSettingsFileTest, AnEmptyFileIsReplacedWithoutACopy) {
  writeBytes(path(), QByteArray());
  ASSERT_TRUE(writePortableSettingsDocument(path(), parse(R"({"version":1})")).ok);
  EXPECT_EQ(folderEntries(), QStringList{"kolo.json"});
}

TEST_F(PortableSettingsFileTest, WritesSortedIndentedJsonAndCreatesTheFolder) {
  const QString nested = dir_.filePath(QStringLiteral("a/b/kolo.json"));
  ASSERT_TRUE(writePortableSettingsDocument(nested, parse(R"({"b":1,"a":{"d":2,"c":3}})")).ok);
  QFile file(nested);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("{\n    \"a\": {\n        \"c\": 3,\n        \"d\": 2\n    },\n    \"b\": 1\n}\n"));
}

TEST_F(PortableSettingsFileTest, RefusesADocumentThatWouldExceedOneMebibyte) {
  writeBytes(path(), R"({"a":1})");
  const QJsonObject big{{QStringLiteral("pad"), QString(1048576, QLatin1Char('x'))}};
  EXPECT_FALSE(writePortableSettingsDocument(path(), big).ok);
  EXPECT_EQ(readPortableSettingsDocument(path())->document, parse(R"({"a":1})"));
}

}  // namespace
}  // namespace kolo::qtquick
