#include "media_preparation/zip_preparation.h"

#include "media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

using namespace kolo::qtquick::testing;

// Points the temporary folder at a folder of the test's own while it lives.
class PrivateTemporaryFolder {
 public:
  PrivateTemporaryFolder() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(folder_.path())); }
  ~PrivateTemporaryFolder() { qputenv("TMPDIR", previous_); }
  QStringList entries() const { return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

 private:
  QTemporaryDir folder_;
  QByteArray previous_;
};

PreparationCancel freshCancel() { return std::make_shared<std::atomic_bool>(false); }

TEST(KaraokeZipPreparation, StagesBothMembersAndKeepsThemWhileHeld) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("song.zip"));
  ASSERT_TRUE(writeFile(path, karaokePackage()));
  KoloZipPreparation preparation;
  const QVariantMap result = readArchiveAudio(path, freshCancel(), {}, preparation);
  ASSERT_TRUE(result.value(QStringLiteral("ok")).toBool()) << result.value(QStringLiteral("error")).toString().toStdString();
  EXPECT_EQ(result.value(QStringLiteral("bytes")).toByteArray(), toneWav());
  EXPECT_TRUE(preparation.graphicsPath.endsWith(QStringLiteral("/graphics.cdg")));
  QFile graphics(preparation.graphicsPath);
  ASSERT_TRUE(graphics.open(QIODevice::ReadOnly));
  EXPECT_EQ(graphics.readAll().toStdString(), cdgBytes());
  EXPECT_EQ(QFile(preparation.audioPath).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

  const QJsonObject identity = inspectedMemberIdentity(preparation.inspection);
  EXPECT_EQ(identity.value(QStringLiteral("audio")).toObject().value(QStringLiteral("name")).toString(), "Song.mp3");
  EXPECT_EQ(identity.value(QStringLiteral("graphics")).toObject().value(QStringLiteral("bytes")).toDouble(),
            double(cdgBytes().size()));

  const QString staging = QFileInfo(preparation.audioPath).absolutePath();
  preparation = {};
  EXPECT_FALSE(QFileInfo::exists(staging));
}

TEST(KaraokeZipPreparation, RefusedArchivesLeaveNoStagingFolder) {
  QTemporaryDir folder;
  const QString good = folder.filePath(QStringLiteral("good.zip"));
  ASSERT_TRUE(writeFile(good, karaokePackage()));
  const QString tiny = folder.filePath(QStringLiteral("tiny.zip"));
  ASSERT_TRUE(writeFile(tiny, std::string(21, 'P')));
  const QString link = folder.filePath(QStringLiteral("link.zip"));
  ASSERT_TRUE(QFile::link(good, link));
  const QString huge = folder.filePath(QStringLiteral("huge.zip"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(600LL * 1024 * 1024));
  }
  // A FIFO must be refused at once, not block the one waited-lane thread.
  const QString fifo = folder.filePath(QStringLiteral("fifo.zip"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString notAudio = folder.filePath(QStringLiteral("silent.zip"));
  ASSERT_TRUE(writeFile(notAudio, karaokePackage("not audio at all")));
  const QString stored = folder.filePath(QStringLiteral("stored.zip"));
  kolo::zip_test::Entry mismatch = storedMember("Song.mp3", toneWav().toStdString());
  mismatch.uncompressed = static_cast<uint32_t>(toneWav().size() + 1);
  ASSERT_TRUE(writeFile(stored, kolo::zip_test::build({mismatch, storedMember("Song.cdg", cdgBytes())}).bytes));

  QJsonObject changed = QJsonObject{{QStringLiteral("audio"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Song.mp3")},
                                                                            {QStringLiteral("crc32"), 1.0},
                                                                            {QStringLiteral("bytes"), 1.0}}}};
  struct Case {
    QString path;
    QJsonObject expected;
    bool cancelled;
    QString error;
  };
  const QString bounded = QStringLiteral("Karaoke ZIP must be a bounded regular file");
  const std::vector<Case> cases = {
      {tiny, {}, false, bounded},
      {folder.path(), {}, false, bounded},
      {link, {}, false, bounded},
      {huge, {}, false, bounded},
      {fifo, {}, false, bounded},
      {good, changed, false, QStringLiteral("Karaoke archive members changed since the saved performance")},
      {good, {}, true, QStringLiteral("ZIP preparation cancelled")},
      {stored, {}, false, QStringLiteral("Stored ZIP size mismatch")},
  };
  const PrivateTemporaryFolder staging;
  for (const Case& c : cases) {
    KoloZipPreparation preparation;
    auto cancel = freshCancel();
    cancel->store(c.cancelled);
    const QVariantMap result = readArchiveAudio(c.path, cancel, c.expected, preparation);
    EXPECT_EQ(result.value(QStringLiteral("error")).toString(), c.error) << c.path.toStdString();
    EXPECT_TRUE(preparation.audioPath.isEmpty());
  }
  KoloZipPreparation undecodable;
  const QVariantMap result = readArchiveAudio(notAudio, freshCancel(), {}, undecodable);
  EXPECT_TRUE(result.value(QStringLiteral("error")).toString().startsWith(QStringLiteral("Audio cannot be decoded: ")));
  undecodable = {};
  EXPECT_EQ(staging.entries(), QStringList());
}

TEST(KaraokeZipPreparation, MatchingSavedIdentityPasses) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("song.zip"));
  ASSERT_TRUE(writeFile(path, karaokePackage()));
  KoloZipPreparation first;
  ASSERT_TRUE(readArchiveAudio(path, freshCancel(), {}, first).value(QStringLiteral("ok")).toBool());
  KoloZipPreparation second;
  EXPECT_TRUE(readArchiveAudio(path, freshCancel(), inspectedMemberIdentity(first.inspection), second)
                  .value(QStringLiteral("ok"))
                  .toBool());
}

}  // namespace
}  // namespace kolo::qtquick
