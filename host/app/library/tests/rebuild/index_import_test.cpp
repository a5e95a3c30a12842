// The saved index a restored session may load: only a compatible generation
// that covers the session's media folder is imported.
#include "library/index_import.h"

#include "api/kolo_core.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

struct CoreFree {
  void operator()(kolo_core* core) const { kolo_core_destroy(core); }
};

TEST(IndexImport, OnlyAGenerationCoveringTheMediaFolderIsImported) {
  QTemporaryDir dir;
  const QString media = dir.filePath("Media");
  ASSERT_TRUE(QDir().mkpath(media));
  for (const char* name : {"/A - One.mp3", "/B - Two.mp3"}) {
    QFile file(media + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  const QString index = dir.filePath("index");
  QProcess indexer;
  indexer.start(QStringLiteral(KOLO_INDEXER_PATH), {"rebuild", "--out", index, "--media-root", media});
  ASSERT_TRUE(indexer.waitForFinished(30000));
  ASSERT_EQ(indexer.exitCode(), 0);
  ASSERT_TRUE(QFile::link(media, dir.filePath("linked")));

  const struct {
    QString mediaRoot;
    int imported;
  } cases[] = {
      {media, 2},
      {media + "/./", 2},
      {dir.filePath("linked"), 2},  // the same folder, canonically
      {dir.filePath("media"), 0},   // letter case differs
      {dir.filePath("other"), 0},
      {QString(), 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<kolo_core, CoreFree> core(kolo_core_create());
    EXPECT_EQ(importTracks(core.get(), index, c.mediaRoot), c.imported) << c.mediaRoot.toStdString();
  }
  EXPECT_EQ(importTracks(nullptr, index, media), 0);
}

}  // namespace
}  // namespace kolo::qtquick
