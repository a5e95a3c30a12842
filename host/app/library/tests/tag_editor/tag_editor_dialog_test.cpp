// The tag editor dialog on the operator state: listing, preview, save and the
// refusals, over a folder of tiny MP3 files.
#include "library/tag_editor.h"
#include "operator_state/operator_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

// An ID3v2.3 tag with a title and a year, then two MPEG frame bytes of audio.
QByteArray taggedMp3() {
  const auto frame = [](const char* id, const QByteArray& text) {
    const QByteArray body = QByteArray(1, '\0') + text;
    return QByteArray(id) + QByteArray("\0\0\0", 3) + char(body.size()) + QByteArray(2, '\0') + body;
  };
  const QByteArray frames = frame("TIT2", "Red") + frame("TYER", "1999");
  QByteArray audio(2048, '\x55');
  audio[0] = '\xff';
  audio[1] = '\xfb';
  return QByteArray("ID3\x03\x00\x00\x00\x00\x00", 9) + char(frames.size()) + frames + audio;
}

class TagEditorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", dir_.filePath("data").toUtf8());
    folder_ = dir_.filePath("songs");
    QDir().mkpath(folder_);
    write("b.mp3", taggedMp3());
    write("A.MP3", QByteArray(64, 'x'));
    write("c.txt", "plain text");
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_ + "/e.mp3").constData(), 0600), 0);
  }
  void TearDown() override { qunsetenv("KOLO_UI_SMOKE_DATA_ROOT"); }
  void write(const QString& name, const QByteArray& bytes) {
    QFile file(folder_ + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QStringList names(const QVariantList& rows) const {
    QStringList list;
    for (const QVariant& row : rows) list << row.toMap().value("name").toString();
    return list;
  }

  QTemporaryDir dir_;
  QString folder_;
};

TEST_F(TagEditorDialog, ListsOnlyMp3FilesByNameWithoutCase) {
  const auto listing = listFileEditorFolder(QUrl::fromLocalFile(folder_).toString());
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(names(listing->rows), (QStringList{"A.MP3", "b.mp3"}));
  EXPECT_EQ(listFileEditorFolder(folder_)->paths, listing->paths);
  ASSERT_TRUE(QFile::link(folder_, dir_.filePath("linked")));
  EXPECT_FALSE(listFileEditorFolder(dir_.filePath("linked")).has_value());
  EXPECT_FALSE(listFileEditorFolder(dir_.filePath("missing")).has_value());
  EXPECT_FALSE(listFileEditorFolder(folder_ + "/b.mp3").has_value());
}

TEST_F(TagEditorDialog, PreviewSaveAndReadBack) {
  KoloQtQuickOperatorState state;
  const auto fileStatus = [&] { return state.property("fileEditorStatus").toString(); };
  state.loadFileEditorFolder(dir_.filePath("missing"));
  EXPECT_EQ(fileStatus(), "Choose a readable folder");
  state.loadFileEditorFolder(folder_);
  EXPECT_EQ(fileStatus(), "2 MP3 files");
  EXPECT_EQ(state.property("status").toString(), "MP3 Tag Editor loaded songs");
  EXPECT_EQ(state.fileEditorTagPreview(1), "Title: Red\nYear: 1999");
  EXPECT_EQ(state.fileEditorTagPreview(2), "");

  EXPECT_FALSE(state.saveFileEditorTag("t", "a", "", "", "", "", ""));
  EXPECT_EQ(fileStatus(), "Select an MP3 before saving");

  state.selectFileEditorFile(1);
  EXPECT_EQ(fileStatus(), "Editing b.mp3");
  EXPECT_EQ(state.fileEditorTag().value("index"), 1);
  ASSERT_TRUE(state.saveFileEditorTag("Blue", "Ann", "Album", "2001", "3", "Pop", "note"));
  EXPECT_EQ(fileStatus(), "Saved b.mp3");
  const QVariantMap tag = state.fileEditorTag();
  EXPECT_EQ(tag.value("title"), "Blue");
  EXPECT_EQ(tag.value("artist"), "Ann");
  EXPECT_EQ(tag.value("year"), "2001");
  EXPECT_EQ(state.fileEditorTagPreview(1),
            "Title: Blue\nArtist: Ann\nAlbum: Album\nYear: 2001\nTrack: 3\nGenre: Pop\nComment: note");

  // A reload drops the selection.
  state.loadFileEditorFolder(folder_);
  EXPECT_FALSE(state.saveFileEditorTag("x", "", "", "", "", "", ""));
  EXPECT_EQ(fileStatus(), "Select an MP3 before saving");
}

TEST_F(TagEditorDialog, ShowingListsThePrimaryFolderOnce) {
  KoloQtQuickOperatorState state;
  while (!state.mediaFolderSources().isEmpty()) state.removeMediaFolderSource(0);
  state.showFileEditor();
  EXPECT_EQ(state.property("status").toString(), "MP3 Tag Editor visible");
  EXPECT_TRUE(state.fileEditorFolder().isEmpty());
  state.hideFileEditor();
  state.addMediaFolderSource(folder_);
  state.showFileEditor();
  EXPECT_TRUE(state.fileEditorVisible());
  EXPECT_EQ(state.fileEditorFolder(), folder_);
  EXPECT_EQ(state.fileEditorRows().size(), 2);
}

}  // namespace
}  // namespace kolo::qtquick
