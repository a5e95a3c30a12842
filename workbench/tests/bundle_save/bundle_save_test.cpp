// Saving a bundle copy: the copy reopens with the saved plan and everything
// else as it was; refused destinations; an intruder at the destination.
#include "bundle/bundle_save.h"

#include "support/bundle_fixture.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace sonmill {
namespace {

class BundleSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.make());
    fixture_.manifest["automation"].erase("effectsPath");
    const BundleResult opened = fixture_.open();
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    bundle_ = opened.bundle;
    plan_ = bundle_.plan;
  }

  QStringList staging() const {
    QStringList names;
    for (QDirIterator it(fixture_.folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); it.hasNext();) {
      it.next();
      if (it.fileName().startsWith(".sonmill-")) names << it.fileName();
    }
    return names;
  }

  QString beside(const QString& name) const { return fixture_.folder.filePath(name); }

  testing::BundleFixture fixture_;
  BundleModel bundle_;
  BundleEditPlan plan_;
};

TEST_F(BundleSave, TheCopyReopensWithThePlan) {
  plan_.spans = {{100, 400}, {600, 900}};
  plan_.mix[0].mute = true;
  plan_.mix[2].gainDb = -4.25;
  plan_.mix[1].eqPoints = {{250, QList<double>(15, 1.5)}};
  const BundleResult saved = saveBundleCopy(bundle_, plan_, beside("copy.KOLO"), nullptr);
  ASSERT_TRUE(saved.ok) << saved.message.toStdString();
  EXPECT_EQ(saved.savedPath, beside("copy.KOLO"));
  EXPECT_TRUE(staging().isEmpty());

  QString message;
  const kolo::json::Value manifest = readBundleJson(saved.savedPath + "/manifest.json", message);
  EXPECT_EQ(manifest["schema"], "ca.calderinedigital.kolo.recording-bundle") << "the older id is rewritten";
  EXPECT_EQ(manifest["automation"]["effectsPath"], "automation/effects.json") << "named when the source had none";
  EXPECT_TRUE(kolo::json::exact_equal(manifest["futureKey"], bundle_.manifest["futureKey"])) << "big integers survive";
  EXPECT_TRUE(QFileInfo(saved.savedPath + "/analysis/empty.txt").isFile());
  EXPECT_EQ(QFileInfo(saved.savedPath + "/analysis/empty.txt").size(), 0);
  EXPECT_FALSE(QFileInfo::exists(saved.savedPath + "/exports/empty")) << "folders without files are not reproduced";

  const BundleResult reopened = openRecordingBundle(saved.savedPath, nullptr);
  ASSERT_TRUE(reopened.ok) << reopened.message.toStdString();
  const BundleEditPlan& restored = reopened.bundle.plan;
  EXPECT_EQ(restored.spans, plan_.spans);
  ASSERT_EQ(restored.mix.size(), plan_.mix.size());
  for (qsizetype n = 0; n < plan_.mix.size(); ++n) {
    EXPECT_EQ(restored.mix[n].mute, plan_.mix[n].mute) << n;
    EXPECT_EQ(restored.mix[n].gainDb, plan_.mix[n].gainDb) << n;
    EXPECT_EQ(restored.mix[n].eqPoints, plan_.mix[n].eqPoints) << n;
  }
  EXPECT_TRUE(bundleUnchanged(bundle_, nullptr)) << "the source is only read";
}

TEST_F(BundleSave, RefusedDestinations) {
  QDir().mkpath(beside("existing.kolo"));
  QFile::link(beside("elsewhere.kolo"), beside("dangling.kolo"));
  QTemporaryDir other;
  QFile::link(bundle_.rootPath + "/exports", other.filePath("into"));
  const QString refused = "Choose a new .kolo folder outside this bundle.";
  const struct {
    QString destination;
    QString message;  // empty: saved
  } cases[] = {
      {beside("copy"), refused},
      {beside("existing.kolo"), refused},
      {beside("dangling.kolo"), refused},
      {bundle_.rootPath + "/inner.kolo", refused},
      {bundle_.rootPath + "/exports/deeper.kolo", refused},
      {other.filePath("into/linked.kolo"), refused},
      {beside("missing/copy.kolo"), refused},
      {beside("take.kolo-sibling/copy.kolo"), ""},
  };
  QDir().mkpath(beside("take.kolo-sibling"));
  for (const auto& c : cases) {
    const BundleResult result = saveBundleCopy(bundle_, plan_, c.destination, nullptr);
    EXPECT_EQ(result.message, c.message) << c.destination.toStdString();
  }
  EXPECT_TRUE(staging().isEmpty());
  EXPECT_EQ(saveBundleCopy(bundle_, plan_, beside("c.kolo"), std::make_shared<JobCancelFlag>(true)).message,
            "Bundle changed or save cancelled. Reopen it.");
  BundleEditPlan bad = plan_;
  bad.mix[1].gainDb = 13;
  EXPECT_EQ(saveBundleCopy(bundle_, bad, beside("d.kolo"), nullptr).message, "Invalid track gain or EQ count.");
}

// Runs `action` on its own thread as soon as a staging folder appears in
// `folder`, the moment a save's copying starts.
class OnStaging {
 public:
  OnStaging(const QString& folder, std::function<void()> action) : watch_(inotify_init1(IN_CLOEXEC)) {
    inotify_add_watch(watch_, QFile::encodeName(folder).constData(), IN_CREATE);
    thread_ = std::thread([this, action = std::move(action)] {
      alignas(inotify_event) char buffer[4096];
      for (;;) {
        const ssize_t got = ::read(watch_, buffer, sizeof buffer);
        if (got <= 0) return;
        for (char* at = buffer; at < buffer + got;) {
          const auto* event = reinterpret_cast<const inotify_event*>(at);
          if (event->len > 0 && QByteArray(event->name).startsWith(".sonmill-bundle-")) {
            action();
            return;
          }
          at += sizeof(inotify_event) + event->len;
        }
      }
    });
  }
  ~OnStaging() {
    thread_.join();
    ::close(watch_);
  }

 private:
  int watch_;
  std::thread thread_;
};

class BundleSaveRace : public BundleSave {
 protected:
  void SetUp() override {
    BundleSave::SetUp();
    // Enough bytes that the copy outlasts the watching thread's wake-up.
    ASSERT_TRUE(fixture_.write("analysis/take.bin", QByteArray(96 << 20, 'k')));
    const BundleResult opened = fixture_.open();
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    bundle_ = opened.bundle;
  }
};

// An empty folder appears at the destination once staging starts: the
// publication must fail rather than replace it.
TEST_F(BundleSaveRace, AnIntruderAtTheDestinationStays) {
  const QString destination = beside("copy.kolo");
  BundleResult result;
  {
    const OnStaging intruder(fixture_.folder.path(), [&] { QDir().mkdir(destination); });
    result = saveBundleCopy(bundle_, plan_, destination, nullptr);
  }
  EXPECT_EQ(result.message, "Bundle destination already exists or publication failed.");
  EXPECT_TRUE(QFileInfo(destination).isDir());
  EXPECT_TRUE(QDir(destination).isEmpty()) << "the intruder is untouched";
  EXPECT_TRUE(staging().isEmpty());
}

TEST_F(BundleSaveRace, CancelOrChangeWhileCopying) {
  const auto cancel = std::make_shared<JobCancelFlag>(false);
  BundleResult result;
  {
    const OnStaging canceller(fixture_.folder.path(), [&] { cancel->store(true); });
    result = saveBundleCopy(bundle_, plan_, beside("a.kolo"), cancel);
  }
  // Usually seen between chunks; a late wake-up meets a later check.
  EXPECT_TRUE(QStringList({"Bundle copy cancelled.", "Bundle copy verification failed.", "Bundle changed before publication."})
                  .contains(result.message))
      << result.message.toStdString();
  {
    const OnStaging writer(fixture_.folder.path(), [&] { fixture_.write("manifest.json", "{}"); });
    result = saveBundleCopy(bundle_, plan_, beside("b.kolo"), nullptr);
  }
  // Caught by the copy's digest or by the final check, by when it is copied.
  EXPECT_TRUE(result.message == "Bundle changed while copying." || result.message == "Bundle changed before publication.")
      << result.message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(beside("a.kolo")) || QFileInfo::exists(beside("b.kolo")));
  EXPECT_TRUE(staging().isEmpty());
  EXPECT_EQ(saveBundleCopy(bundle_, plan_, beside("c.kolo"), nullptr).message,
            "Bundle changed or save cancelled. Reopen it.");
}

TEST(BundleJson, WritesSortedIndentedText) {
  QTemporaryDir folder;
  const QString path = folder.filePath("doc.json");
  ASSERT_TRUE(testing::writeBytes(path, QByteArray(4096, 'x')));
  const kolo::json::Value doc = {{"b", 1}, {"a", {{"d", 2.5}, {"c", 18446744073709551615ULL}}}};
  ASSERT_TRUE(writeBundleJson(path, doc));
  EXPECT_EQ(testing::fileBytes(path),
            "{\n    \"a\": {\n        \"c\": 18446744073709551615,\n        \"d\": 2.5\n    },\n    \"b\": 1\n}");
  EXPECT_FALSE(writeBundleJson(folder.filePath("none/doc.json"), doc));
}

}  // namespace
}  // namespace sonmill
