// Where the profile security store lives and what the profile surfaces say
// about it.
#include "operator_state/operator_state.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProfileSecurityStoreMembers, StatusIsEmptyWhileOpenAndALockedStoreIsNeverWritten) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  QString path;
  {
    KoloQtQuickOperatorState state;
    path = state.profileSecurityFilePath();
    EXPECT_EQ(QFileInfo(path).fileName(), "profile-security.kolo");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(state.profileSecurityLocked());
    EXPECT_TRUE(state.profileSecurityStatus().isEmpty());
  }
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not an envelope");
  }
  {
    KoloQtQuickOperatorState state;
    EXPECT_TRUE(state.profileSecurityLocked());
    EXPECT_EQ(state.profileSecurityStatus(), QString::fromLatin1(kProfileSecurityUnreadableText));
    state.setDiagnosticsEnabled(!state.diagnosticsEnabled());  // saves the settings at once
  }
  EXPECT_EQ(readAll(path), "not an envelope") << "a locked store is never written";
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
