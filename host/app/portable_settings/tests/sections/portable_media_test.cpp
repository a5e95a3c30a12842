// The media folders of the portable settings document.
#include "portable_settings/portable_media.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

MediaFolderSettings foldersFrom(const char* json, const MediaFolderSettings& current = {}) {
  return readPortableMediaFolders(QJsonDocument::fromJson(json).object(), QStringLiteral("linux"), current);
}

TEST(PortableMedia, FoldersAreCleanedAndTheFolderFollowsTheLists) {
  const MediaFolderSettings current{QStringLiteral("/music/old"), {QStringLiteral("/music/old")},
                                    {QStringLiteral("/music/old")}};
  struct Case {
    const char* name;
    const char* json;
    QString folder;
    QStringList folders;
    QStringList active;
  };
  const Case cases[] = {
      {"empty document", "{}", "/music/old", {"/music/old"}, {"/music/old"}},
      {"one folder three ways", R"({"folders":["file:///music/a","/music/a/",""],"activeFolders":[]})",
       "/music/a", {"/music/a", "/music/old"}, {}},
      {"relative platform entry", R"({"foldersByPlatform":{"linux":"music"},"folder":"/music/b"})", "/music/old",
       {"/music/old"}, {"/music/old"}},
      {"platform entry wins", R"({"foldersByPlatform":{"linux":" /music/c/ ","windows":"D:\\m"},"folder":"/music/b"})",
       "/music/c", {"/music/c"}, {"/music/c"}},
      {"active list decides", R"({"folder":"/music/b","folders":["/music/d"],"activeFolders":["/music/d"]})",
       "/music/d", {"/music/d", "/music/b"}, {"/music/d"}},
  };
  for (const Case& c : cases) {
    const MediaFolderSettings read = foldersFrom(c.json, current);
    EXPECT_EQ(read.mediaFolder, c.folder) << c.name;
    EXPECT_EQ(read.mediaFolders, c.folders) << c.name;
    EXPECT_EQ(read.activeMediaFolders, c.active) << c.name;
  }
  EXPECT_TRUE(foldersFrom("{}").mediaFolders.isEmpty());
}

TEST(PortableMedia, WritesThisPlatformsEntryAndReadsItBack) {
  const MediaFolderSettings settings{QStringLiteral("/music/a"), {QStringLiteral("/music/a"), QStringLiteral("/music/b")},
                                     {QStringLiteral("/music/a")}};
  const QJsonObject media = mediaFoldersToJson(settings, QStringLiteral("linux"));
  EXPECT_EQ(media.value("foldersByPlatform").toObject().value("linux").toString(), QStringLiteral("/music/a"));
  const MediaFolderSettings reread = readPortableMediaFolders(media, QStringLiteral("linux"), MediaFolderSettings{});
  EXPECT_EQ(reread.mediaFolder, settings.mediaFolder);
  EXPECT_EQ(reread.mediaFolders, settings.mediaFolders);
  EXPECT_EQ(reread.activeMediaFolders, settings.activeMediaFolders);
  EXPECT_EQ(mediaFoldersToJson(MediaFolderSettings{QStringLiteral("relative"), {}, {}}, QStringLiteral("linux"))
                .value("folder")
                .toString(),
            QString());
}

}  // namespace
}  // namespace kolo::qtquick
