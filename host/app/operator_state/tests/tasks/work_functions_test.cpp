// Work functions with logic of their own: probes, CD+G preparation and the
// generation-checked portable settings save.
#include "operator_state/background_work.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(WorkFunctions, MediaLocationNeedsAnExistingFolder) {
  QTemporaryDir dir;
  QFile file(dir.filePath("song.mp3"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::pair<QString, bool> cases[] = {
      {QString(), false}, {dir.path(), true}, {file.fileName(), false}, {dir.filePath("gone"), false}};
  for (const auto& [path, available] : cases) {
    EXPECT_EQ(probeMediaLocation(path), (QVariantMap{{"available", available}})) << path.toStdString();
  }
}

TEST(WorkFunctions, StorageProbeReportsTheVolume) {
  QTemporaryDir dir;
  const QVariantMap result = probeStorage(dir.path());
  EXPECT_EQ(result.value("path"), dir.path());
  EXPECT_TRUE(result.value("valid").toBool());
  EXPECT_GT(result.value("total").toLongLong(), 0);
  EXPECT_EQ(result.value("total").typeId(), QMetaType::LongLong);
}

TEST(WorkFunctions, CdgPreparationLoadsOrReportsFailure) {
  QTemporaryDir dir;
  const QString cdg = dir.filePath("song.cdg");
  QFile file(cdg);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QByteArray packet(24, '\0');
  packet[0] = 0x09;
  packet[1] = 0x01;
  file.write(packet.repeated(300 * 4));
  file.close();
  const auto notCancelled = std::make_shared<std::atomic_bool>(false);
  const auto cancelled = std::make_shared<std::atomic_bool>(true);
  const std::tuple<QString, CancelFlag, bool> cases[] = {
      {cdg, notCancelled, true},
      {cdg, cancelled, false},
      {dir.filePath("missing.cdg"), notCancelled, false},
  };
  for (const auto& [path, cancel, loaded] : cases) {
    auto holder = std::make_shared<PreparedCdgRenderer>();
    const QVariantMap result = prepareCdgRenderer(holder, path, cancel);
    EXPECT_EQ(result.value("loaded").toBool(), loaded) << path.toStdString() << " " << cancel->load();
    EXPECT_GE(result.value("prepareMs").toDouble(), 0.0);
    EXPECT_EQ(result.value("prepareMs").typeId(), QMetaType::Double);
  }
}

TEST(WorkFunctions, OnlyTheNewestPortableSaveWrites) {
  auto counter = std::make_shared<std::atomic<uint64_t>>(0);
  int writes = 0;
  const auto write = [&writes] {
    ++writes;
    return QVariantMap{{"ok", true}, {"modified", 1234}};
  };
  const PortableSettingsSave first{counter, ++*counter, write};
  const PortableSettingsSave second{counter, ++*counter, write};
  EXPECT_EQ(runPortableSettingsSave(first), (QVariantMap{{"cancelled", true}}));
  EXPECT_EQ(runPortableSettingsSave(second), (QVariantMap{{"ok", true}, {"modified", 1234}}));
  EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace kolo::qtquick
