#include "file_manager/file_manager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(FileManager, EachFolderIsOpenedOnceInFirstSeenOrder) {
  QTemporaryDir dir;
  EXPECT_EQ(distinctFolders({"/m/a.mp3", "/m/b.mp3", "/n/c.mp3", "/m/d.mp3"}), (QStringList{"/m", "/n"}));
  EXPECT_EQ(distinctFolders({dir.path(), dir.filePath("song.mp3")}), QStringList{dir.path()})
      << "a folder target is its own folder";
  EXPECT_TRUE(distinctFolders({}).isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
