// When the core cannot be created the operator state is still built, and
// everything that needs the core checks for it. This program links with
// kolo_core_create wrapped so that it fails.
#include "tasks/test_access.h"

#include "api/kolo_core.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

extern "C" kolo_core* __wrap_kolo_core_create(void) { return nullptr; }

namespace kolo::qtquick {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(NullCore, SavedGenerationIsOnlyAnnounced) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  const QString indexRoot = KoloQtQuickOperatorState().fuzzyIndexCacheDirectory();
  writeFile(indexRoot + "/current.txt", "generations/7\n");
  writeFile(indexRoot + "/generations/7/keys.fst", "");
  writeFile(indexRoot + "/generations/7/manifest.json",
            R"({"companionPolicy":"unicode17-nfd-simple-unique-v1",)"
            R"("zipMemberLimits":{"audioBytes":268435456,"graphicsBytes":67108864}})");
  {
    KoloQtQuickOperatorState state;
    EXPECT_EQ(state.coreHandle(), nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return state.property("status") == "Fuzzy index updated"; }));
    EXPECT_FALSE(state.property("mediaIndexing").toBool());
    EXPECT_FALSE(state.property("mediaIndexProgressText").toString().startsWith("Loading"));
  }
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
