// The folder source edits as the media settings and library dialog make them.
#include "library/media_folder_sources.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

MediaFolderSettings folders(const QStringList& sources, const QStringList& active, const QString& primary) {
  return {primary, sources, active};
}

void expectFolders(const MediaFolderSettings& actual, const MediaFolderSettings& expected) {
  EXPECT_EQ(actual.mediaFolders, expected.mediaFolders);
  EXPECT_EQ(actual.activeMediaFolders, expected.activeMediaFolders);
  EXPECT_EQ(actual.mediaFolder, expected.mediaFolder);
}

TEST(MediaFolderSources, NormalisedPaths) {
  EXPECT_EQ(normalizeMediaFolderPath(QUrl::fromLocalFile("/home/dj/Karaoke/").toString()), "/home/dj/Karaoke");
  EXPECT_EQ(normalizeMediaFolderPath("  /home/dj/Karaoke/./ "), "/home/dj/Karaoke");
  EXPECT_EQ(normalizeMediaFolderPath("   "), "");
}

TEST(MediaFolderSources, Add) {
  MediaFolderSettings state = folders({"/a", "/b"}, {"/a"}, "/a");
  EXPECT_EQ(addMediaFolderSource(state, "/b/"), FolderEdit::Changed);  // inactive source is activated
  expectFolders(state, folders({"/a", "/b"}, {"/a", "/b"}, "/a"));
  EXPECT_EQ(addMediaFolderSource(state, "/a"), FolderEdit::Changed);  // already active: saved and reported anyway
  expectFolders(state, folders({"/a", "/b"}, {"/a", "/b"}, "/a"));
  EXPECT_EQ(addMediaFolderSource(state, " "), FolderEdit::EmptyPath);
  MediaFolderSettings empty;
  EXPECT_EQ(addMediaFolderSource(empty, "file:///m/"), FolderEdit::Changed);
  expectFolders(empty, folders({"/m"}, {"/m"}, "/m"));
}

TEST(MediaFolderSources, IndexEdits) {
  const struct {
    const char* name;
    MediaFolderSettings before;
    std::function<FolderEdit(MediaFolderSettings&)> edit;
    FolderEdit outcome;
    MediaFolderSettings after;
  } cases[] = {
      {"deactivating the primary makes the next active primary", folders({"/a", "/b"}, {"/a", "/b"}, "/a"),
       [](auto& f) { return setMediaFolderSourceActive(f, 0, false); }, FolderEdit::Changed,
       folders({"/a", "/b"}, {"/b"}, "/b")},
      {"deactivating the last active makes the first source primary", folders({"/a", "/b"}, {"/b"}, "/b"),
       [](auto& f) { return setMediaFolderSourceActive(f, 1, false); }, FolderEdit::Changed,
       folders({"/a", "/b"}, {}, "/a")},
      {"activating appends", folders({"/a", "/b"}, {"/b"}, "/b"),
       [](auto& f) { return setMediaFolderSourceActive(f, 0, true); }, FolderEdit::Changed,
       folders({"/a", "/b"}, {"/b", "/a"}, "/b")},
      {"updating an inactive primary with nothing active leaves no primary", folders({"/a", "/b"}, {}, "/a"),
       [](auto& f) { return updateMediaFolderSource(f, 0, "/c"); }, FolderEdit::Changed,
       folders({"/c", "/b"}, {}, "")},
      {"updating an active primary follows it", folders({"/a", "/b"}, {"/a", "/b"}, "/a"),
       [](auto& f) { return updateMediaFolderSource(f, 0, "/c"); }, FolderEdit::Changed,
       folders({"/c", "/b"}, {"/b", "/c"}, "/c")},
      {"updating to another source is refused", folders({"/a", "/b"}, {"/a"}, "/a"),
       [](auto& f) { return updateMediaFolderSource(f, 0, "/b/"); }, FolderEdit::AlreadySource,
       folders({"/a", "/b"}, {"/a"}, "/a")},
      {"updating to itself does nothing", folders({"/a"}, {"/a"}, "/a"),
       [](auto& f) { return updateMediaFolderSource(f, 0, "/a/."); }, FolderEdit::Ignored, folders({"/a"}, {"/a"}, "/a")},
      {"updating to blanks is refused", folders({"/a"}, {"/a"}, "/a"),
       [](auto& f) { return updateMediaFolderSource(f, 0, "  "); }, FolderEdit::EmptyPath, folders({"/a"}, {"/a"}, "/a")},
      {"removing an inactive primary with nothing active takes the first remaining source",
       folders({"/a", "/b"}, {}, "/a"), [](auto& f) { return removeMediaFolderSource(f, 0); }, FolderEdit::Changed,
       folders({"/b"}, {}, "/b")},
      {"comparison is case-sensitive", folders({"/a"}, {"/a"}, "/a"),
       [](auto& f) { return updateMediaFolderSource(f, 0, "/A"); }, FolderEdit::Changed, folders({"/A"}, {"/A"}, "/A")},
      {"bad index", folders({"/a"}, {"/a"}, "/a"), [](auto& f) { return removeMediaFolderSource(f, 1); },
       FolderEdit::Ignored, folders({"/a"}, {"/a"}, "/a")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MediaFolderSettings state = c.before;
    EXPECT_EQ(c.edit(state), c.outcome);
    expectFolders(state, c.after);
  }
}

TEST(MediaFolderSources, RowsAndCandidates) {
  const QVariantList rows = mediaFolderSourceRows({"/m/Karaoke", "/"}, {"/"}, "/");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].toMap(), (QVariantMap{{"index", 0}, {"path", "/m/Karaoke"}, {"name", "Karaoke"},
                                          {"active", false}, {"primary", false}}));
  EXPECT_EQ(rows[1].toMap().value("name"), "/");
  EXPECT_TRUE(rows[1].toMap().value("primary").toBool());

  QTemporaryDir dir;
  QSettings a(dir.filePath("a.ini"), QSettings::IniFormat);
  QSettings b(dir.filePath("b.ini"), QSettings::IniFormat);
  QSettings c(dir.filePath("c.ini"), QSettings::IniFormat);
  a.setValue("library/mediaFolder", "/m/");
  EXPECT_EQ(mediaFolderCandidates("", "/m", a, b, c), QStringList{"/m"});
  c.setValue("Tavirk.mediaFolder.v1", "/old");
  b.setValue("Kolo.mediaFolder.v1", "/older");
  EXPECT_EQ(mediaFolderCandidates("/first", "", a, b, c), (QStringList{"/first", "/m", "/older", "/old"}));
}

}  // namespace
}  // namespace kolo::qtquick
