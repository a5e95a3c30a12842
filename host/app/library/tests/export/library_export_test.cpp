// Library exports over a small core: the three files, and destinations that
// would overwrite a song.
#include "library/library_export.h"
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

struct CoreFree {
  void operator()(kolo_core* core) const { kolo_core_destroy(core); }
};
using Core = std::unique_ptr<kolo_core, CoreFree>;

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LibraryExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    song_ = dir_.filePath("songs/Ann - Red.mp3");
    QDir().mkpath(dir_.filePath("songs"));
    QFile file(song_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("song bytes");
  }
  QTemporaryDir dir_;
  QString song_;
};

TEST_F(LibraryExport, CsvTextAndPdfOfTheLibrary) {
  Core core(kolo_core_create());
  kolo_core_add_song(core.get(), song_.toUtf8().constData(), "Red", "Ann", "mp3");
  kolo_core_add_song(core.get(), "/m/b.mp3", "Blue, \"live\"", "", "mp3");
  const QVariantMap csv = writeLibraryCsv(core.get(), dir_.filePath("list.csv"), {song_});
  EXPECT_EQ(csv, (QVariantMap{{"ok", true}, {"count", 2}}));
  const QList<QByteArray> lines = readAll(dir_.filePath("list.csv")).split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "Path,Filename,Artist,Title,Format,CDG Path");
  EXPECT_TRUE(lines[2].contains("\"Blue, \"\"live\"\"\"")) << lines[2].toStdString();

  EXPECT_EQ(writeLibraryText(core.get(), dir_.filePath("list.txt"), {}).value("count"), 2);
  EXPECT_FALSE(readAll(dir_.filePath("list.txt")).isEmpty());

  for (bool two : {false, true}) {
    const QString pdf = dir_.filePath(two ? "two.pdf" : "one.pdf");
    EXPECT_EQ(writeLibraryPdf(core.get(), pdf, {}, two, !two, librarySongListFonts()).value("ok"), true);
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
  }
}

TEST_F(LibraryExport, EmptyLibraryAndPdfRowTexts) {
  Core core(kolo_core_create());
  EXPECT_EQ(writeLibraryCsv(core.get(), dir_.filePath("empty.csv"), {}).value("count"), 0);
  EXPECT_EQ(readAll(dir_.filePath("empty.csv")), "Path,Filename,Artist,Title,Format,CDG Path\n");
  EXPECT_EQ(writeLibraryText(core.get(), dir_.filePath("empty.txt"), {}).value("ok"), true);
  EXPECT_EQ(readAll(dir_.filePath("empty.txt")), "");
  EXPECT_EQ(writeLibraryPdf(core.get(), dir_.filePath("empty.pdf"), {}, false, false, librarySongListFonts())
                .value("ok"),
            true);

  EXPECT_EQ(librarySongListLine("Ann", "Red", "/m/x.mp3"), "Ann - Red");
  EXPECT_EQ(librarySongListLine("", "Red", "/m/x.mp3"), "Red");
  EXPECT_EQ(librarySongListLine("", " ", "/m/Some.Song.mp3"), "Some.Song");
}

TEST_F(LibraryExport, LinksToASongAreRefusedAndTheSongKept) {
  Core core(kolo_core_create());
  kolo_core_add_song(core.get(), song_.toUtf8().constData(), "Red", "Ann", "mp3");
  const QString link = dir_.filePath("export.csv");
  ASSERT_TRUE(QFile::link(song_, link));
  ASSERT_TRUE(QFile::link(dir_.filePath("songs"), dir_.filePath("linked")));
  for (const QString& destination : {link, dir_.filePath("linked/Ann - Red.mp3")}) {
    EXPECT_TRUE(exportDestinationIsLibraryFile(destination, {song_}));
    EXPECT_EQ(writeLibraryCsv(core.get(), destination, {song_}), (QVariantMap{{"refused", true}}));
  }
  EXPECT_EQ(readAll(song_), "song bytes");
  EXPECT_FALSE(exportDestinationIsLibraryFile(dir_.filePath("new.csv"), {song_}));
  // A destination that cannot be written fails without a file.
  EXPECT_EQ(writeLibraryCsv(core.get(), dir_.filePath("missing/list.csv"), {song_}), (QVariantMap{{"ok", false}}));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("missing/list.csv")));
}

TEST_F(LibraryExport, OperatorStateDestinations) {
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", dir_.path().toUtf8());
  KoloQtQuickOperatorState state;
  kolo_core_add_song(state.coreHandle(), song_.toUtf8().constData(), "Red", "Ann", "mp3");
  QSignalSpy changed(&state, SIGNAL(changed()));
  const auto status = [&] { return state.property("status").toString(); };

  state.exportLibraryCsv(QString(song_).replace("Red", "RED"));
  EXPECT_EQ(status(), "Export destination is part of the media library");
  // A link to the song passes the path test and is refused by the writer.
  ASSERT_TRUE(QFile::link(song_, dir_.filePath("export.csv")));
  state.exportLibraryCsv(dir_.filePath("export.csv"));
  EXPECT_EQ(status(), "Exporting library to CSV");
  for (int i = 0; i < 100 && status().startsWith("Exporting"); ++i) changed.wait(50);
  EXPECT_EQ(status(), "Export destination is part of the media library");
  EXPECT_EQ(readAll(song_), "song bytes");

  const QString before = status();
  state.exportLibraryCsv("   ");
  EXPECT_EQ(status(), before);
  state.exportLibraryText(QUrl::fromLocalFile(dir_.filePath("songs-list")).toString());
  EXPECT_EQ(status(), "Exporting library to text");
  for (int i = 0; i < 100 && status().startsWith("Exporting"); ++i) changed.wait(50);
  EXPECT_EQ(status(), "Exported 1 songs to text");
  EXPECT_TRUE(QFileInfo::exists(dir_.filePath("songs-list.txt")));
  state.exportLibraryPdf(dir_.filePath("list"), true, false);
  for (int i = 0; i < 200 && status().startsWith("Exporting"); ++i) changed.wait(50);
  EXPECT_EQ(status(), "Exported 1 songs to PDF");
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
