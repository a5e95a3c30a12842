// The common filename-word cache controller against a real core, and its rules.
#include "common_cache/common_cache_controller.h"

#include "api/kolo_core.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {
namespace {

using CoreHandle = std::unique_ptr<kolo_core, decltype(&kolo_core_destroy)>;

CoreHandle coreWithSongs(int count) {
  CoreHandle core(kolo_core_create(), &kolo_core_destroy);
  for (int i = 0; i < count; ++i) {
    const QByteArray path = QStringLiteral("/media/love night %1 - song %2.mp3").arg(i % 7).arg(i).toUtf8();
    kolo_core_add_song(core.get(), path.constData(), "", "", "mp3");
  }
  return core;
}

CommonCacheFinishResult finishOf(const QSignalSpy& spy, int index) {
  return spy.at(index).at(0).value<CommonCacheFinishResult>();
}

TEST(CommonCacheController, BuildsAndInstallsTheCache) {
  const CoreHandle core = coreWithSongs(50);
  KoloCommonCacheController controller;
  QSignalSpy finished(&controller, &KoloCommonCacheController::finished);
  controller.request(core.get(), 1, 1000, 50, false, false, false);
  EXPECT_TRUE(controller.building());
  ASSERT_TRUE(finished.wait(10000));
  const CommonCacheFinishResult result = finishOf(finished, 0);
  EXPECT_TRUE(result.current);
  EXPECT_TRUE(result.installed);
  EXPECT_FALSE(result.rebuildNeeded);
  EXPECT_EQ(result.statusText, "Common filename cache ready");
  EXPECT_EQ(result.songCountText, "50 songs");
  QSignalSpy busy(&controller, &KoloCommonCacheController::workerBusyChanged);
  if (controller.isWorkerBusy()) {
    ASSERT_TRUE(busy.wait(10000));
  }
  EXPECT_FALSE(controller.isWorkerBusy()) << "the job is freed by the pool task";
  const CommonSearchCacheStats stats = readCommonSearchCacheStats(core.get(), 50);
  EXPECT_TRUE(stats.ready);
  EXPECT_TRUE(commonSearchCacheStatusText(stats).startsWith("Ready: ")) << commonSearchCacheStatusText(stats).toStdString();
}

TEST(CommonCacheController, AnEmptyLibraryNeedsNoCache) {
  const CoreHandle core = coreWithSongs(0);
  KoloCommonCacheController controller;
  QSignalSpy finished(&controller, &KoloCommonCacheController::finished);
  controller.request(core.get(), 1, 1000, 0, false, false, false);
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_TRUE(finishOf(finished, 0).installed);
  EXPECT_EQ(finishOf(finished, 0).statusText, "No songs to cache");
  EXPECT_EQ(commonSearchCacheStatusText(readCommonSearchCacheStats(core.get(), 0)), "No songs to cache");
  EXPECT_EQ(commonSearchCacheStatusText(readCommonSearchCacheStats(nullptr, 5)), "No songs to cache");
}

TEST(CommonCacheController, RequestsDuringABuildGiveExactlyOneMoreBuild) {
  const CoreHandle core = coreWithSongs(50);
  KoloCommonCacheController controller;
  QSignalSpy finished(&controller, &KoloCommonCacheController::finished);
  controller.request(core.get(), 1, 1000, 50, false, false, false);
  controller.request(core.get(), 1, 1000, 50, false, false, false);
  controller.request(core.get(), 1, 1000, 50, false, false, false);
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_TRUE(finishOf(finished, 0).rebuildNeeded);
  if (finished.count() < 2) {
    ASSERT_TRUE(finished.wait(10000));
  }
  EXPECT_FALSE(finished.wait(300)) << "no third build";
  EXPECT_EQ(controller.serial(), 2);
  EXPECT_FALSE(finishOf(finished, 1).rebuildNeeded);
  EXPECT_EQ(finishOf(finished, 1).statusText, "Common filename cache ready");
}

TEST(CommonCacheController, AChangedLibraryEndsTheBuildAsNotCurrent) {
  const CoreHandle core = coreWithSongs(50);
  KoloCommonCacheController controller;
  QSignalSpy finished(&controller, &KoloCommonCacheController::finished);
  controller.request(core.get(), 1, 1000, 50, false, false, false);
  controller.request(core.get(), 2, 1000, 50, false, true, false);  // restoring: only stored
  ASSERT_TRUE(finished.wait(10000));
  const CommonCacheFinishResult stale = finishOf(finished, 0);
  EXPECT_FALSE(stale.current);
  EXPECT_FALSE(stale.installed);
  EXPECT_TRUE(stale.statusText.isEmpty());
  EXPECT_FALSE(finished.wait(300)) << "restoring: nothing starts";
}

TEST(CommonCacheController, NothingStartsWithoutACoreWhileIndexingOrShuttingDown) {
  const CoreHandle core = coreWithSongs(3);
  KoloCommonCacheController controller;
  QSignalSpy busy(&controller, &KoloCommonCacheController::workerBusyChanged);
  controller.request(nullptr, 1, 1000, 3, false, false, false);
  controller.request(core.get(), 1, 1000, 3, false, false, true);
  controller.request(core.get(), 1, 1000, 3, true, false, false);
  EXPECT_EQ(controller.serial(), 0);
  EXPECT_EQ(busy.count(), 0);
}

TEST(CommonCacheRules, BatchesClampsAndJsonTexts) {
  const std::pair<int, int> batches[] = {{0, 2000}, {-5, 2000}, {100000, 2000}, {1000000, 15625}, {2000000, 16000}};
  for (const auto& [songs, batch] : batches) EXPECT_EQ(commonCacheCopyBatch(songs), batch) << songs;
  EXPECT_EQ(clampCommonCacheWordLimit(20, 100, 50000), 100);
  EXPECT_EQ(clampCommonCacheWordLimit(80000, 100, 50000), 50000);
  EXPECT_EQ(clampCommonCacheWordLimit(700, 50000, 100), 700) << "bounds swapped";
  EXPECT_EQ(jsonValueText(QJsonValue(0.1)), "0.1");
  EXPECT_EQ(jsonValueText(QJsonValue(1e20)), "1e+20");
  EXPECT_EQ(jsonValueText(QJsonValue(42)), "42");
  EXPECT_EQ(jsonValueText(QJsonValue(true)), "true");
  EXPECT_EQ(jsonValueText(QJsonValue("a b")), "a b");
  EXPECT_EQ(jsonValueText(QJsonArray{1, 2}), "{}");
  EXPECT_EQ(jsonValueText(QJsonValue()), "{}");
  EXPECT_EQ(jsonValueText(QJsonObject{{"k", 1}}), R"({"k":1})");
}

}  // namespace
}  // namespace kolo::qtquick
