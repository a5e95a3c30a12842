// The bundle driver: each command on a real bundle prints its result as JSON.
#include "support/bundle_fixture.h"

#include <gtest/gtest.h>

namespace sonmill {
namespace {

struct DriverRun {
  int exitCode = -1;
  kolo::json::Value result;
};

DriverRun check(const QStringList& arguments) {
  QProcess driver;
  driver.start(SONMILL_BUNDLE_CHECK, arguments);
  DriverRun run;
  if (!driver.waitForFinished(120000)) return run;
  run.exitCode = driver.exitCode();
  run.result = kolo::json::Value::parse(driver.readAllStandardOutput().toStdString(), nullptr, false);
  return run;
}

TEST(BundleCheck, CommandsPrintTheirResults) {
  testing::BundleFixture fixture;
  ASSERT_TRUE(fixture.make());
  ASSERT_TRUE(fixture.open().ok);
  const DriverRun opened = check({"open", fixture.root});
  EXPECT_EQ(opened.exitCode, 0);
  EXPECT_EQ(opened.result["tracks"].size(), 3u);
  EXPECT_EQ(opened.result["tracks"][2]["channel"], 1);

  const QString plan = fixture.folder.filePath("plan.json");
  ASSERT_TRUE(testing::writeBytes(plan, R"({"schemaVersion": 1, "timeUnit": "milliseconds", "spans": [[0, 400]],
    "mix": [{"id": "karaoke-original", "mute": true, "solo": false, "gainDb": 0},
            {"id": "mic-1", "mute": false, "solo": false, "gainDb": -6},
            {"id": "mic-2", "mute": false, "solo": false, "gainDb": 0}]})"));
  const DriverRun rendered = check({"render", fixture.root, fixture.folder.filePath("mix.wav"), "--plan", plan});
  EXPECT_EQ(rendered.exitCode, 0) << rendered.result.dump();
  EXPECT_EQ(rendered.result["durationMs"], 400);
  const DriverRun saved = check({"save", fixture.root, fixture.folder.filePath("copy.kolo"), "--plan", plan});
  EXPECT_EQ(saved.exitCode, 0) << saved.result.dump();
  EXPECT_EQ(check({"open", fixture.folder.filePath("copy.kolo")}).result["spans"], 1);

  const DriverRun refused = check({"export", fixture.root, fixture.root + "/exports/mix.mp3"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.result["message"], "Choose a new mix file outside the bundle.");
}

}  // namespace
}  // namespace sonmill
