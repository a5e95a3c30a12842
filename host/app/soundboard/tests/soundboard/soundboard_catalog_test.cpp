#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "soundboard/soundboard_catalog.h"
#include "soundboard/soundboard_folder.h"

namespace kolo::qtquick {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class SoundboardCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root.path())); }
  void TearDown() override { qunsetenv("KOLO_UI_SMOKE_DATA_ROOT"); }
  QTemporaryDir root;
};

TEST_F(SoundboardCatalogTest, BuiltInClipsAreResourcesInTableOrder) {
  ASSERT_EQ(builtInSoundboardClips().size(), 20);
  EXPECT_EQ(builtInSoundboardClips().front().first, "Applause");
  EXPECT_EQ(builtInSoundboardClips().back().second, ":/soundboard/countdown.mp3");
  for (const auto& [name, resource] : builtInSoundboardClips()) EXPECT_TRUE(QFile::exists(resource)) << resource.toStdString();
  EXPECT_EQ(soundboardNameFilters(), (QStringList{"*.mp3", "*.wav", "*.m4a", "*.aif", "*.aiff", "*.caf"}));
}

TEST_F(SoundboardCatalogTest, CacheCopyIsPrivateAndReplacesAStaleCopyOfTheSameSize) {
  const QString copy = cacheSoundboardClip(":/soundboard/bell.mp3");
  ASSERT_FALSE(copy.isEmpty());
  struct stat folder {};
  ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(copy).path()).constData(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  QFile resource(":/soundboard/bell.mp3");
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const QByteArray original = resource.readAll();
  // Same size, other bytes: not trusted.
  writeFile(copy, QByteArray(original.size(), 'x'));
  EXPECT_EQ(cacheSoundboardClip(":/soundboard/bell.mp3"), copy);
  QFile cached(copy);
  ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
  EXPECT_EQ(cached.readAll(), original);
  EXPECT_TRUE(cacheSoundboardClip(":/soundboard/none.mp3").isEmpty());
}

TEST_F(SoundboardCatalogTest, ScanListsBuiltInsThenReadableCustomAudioSortedWithoutCase) {
  const QString custom = defaultSoundboardFolder();
  EXPECT_TRUE(custom.endsWith("custom-soundboard"));
  writeFile(custom + "/my_big-cheer.MP3", "a");
  writeFile(custom + "/Alpha.wav", "a");
  writeFile(custom + "/skip.ogg", "a");
  QDir().mkpath(custom + "/folder.mp3");
  ASSERT_TRUE(QFile::link(custom + "/Alpha.wav", custom + "/link.mp3"));
  const QString sets = soundboardSetsFilePath();
  writeFile(sets, R"({"sets":[]})");
  const auto copy = [](const QString& source) { return source.contains("boo") ? QString() : "/c/" + source; };
  const SoundboardCatalog catalog = scanSoundboardCatalog(custom, sets, copy, [] { return false; });
  ASSERT_EQ(catalog.names.size(), 21);
  EXPECT_FALSE(catalog.names.contains("Boo"));
  EXPECT_EQ(catalog.names.mid(19), (QStringList{"Alpha", "my big cheer"}));
  EXPECT_EQ(catalog.paths.last(), QFileInfo(custom + "/my_big-cheer.MP3").absoluteFilePath());
  EXPECT_EQ(catalog.savedSets, R"({"sets":[]})");
}

TEST_F(SoundboardCatalogTest, SetsFileOverOneMebibyteOrAFifoIsNotRead) {
  const QString sets = soundboardSetsFilePath();
  const auto none = [](const QString&) { return QString(); };
  writeFile(sets, QByteArray(1048576, ' '));
  EXPECT_EQ(scanSoundboardCatalog(root.path(), sets, none, [] { return false; }).savedSets.size(), 1048576);
  writeFile(sets, QByteArray(1048577, ' '));
  EXPECT_TRUE(scanSoundboardCatalog(root.path(), sets, none, [] { return false; }).savedSets.isEmpty());
  QFile::remove(sets);
  ASSERT_EQ(::mkfifo(QFile::encodeName(sets).constData(), 0600), 0);
  EXPECT_TRUE(scanSoundboardCatalog(root.path(), sets, none, [] { return false; }).savedSets.isEmpty());
}

TEST_F(SoundboardCatalogTest, SaveTaskWritesTheFileOrReportsWhy) {
  const QString sets = root.filePath("deep/er/soundboard-sets.json");
  EXPECT_TRUE(saveSoundboardSetTask(sets, "{}").value("ok").toBool());
  writeFile(root.filePath("blocker"), "x");
  const QVariantMap failed = saveSoundboardSetTask(root.filePath("blocker/soundboard-sets.json"), "{}");
  EXPECT_FALSE(failed.value("ok").toBool());
  EXPECT_EQ(failed.value("error").toString(), "Could not create soundboard set folder");
}

}  // namespace
}  // namespace kolo::qtquick
