// The bundle session over a small real bundle: staged edits with undo, the
// clipboard token, EQ on the timeline, and its jobs' results.
#include "bundle/bundle_session.h"

#include "bundle/bundle_timeline.h"
#include "bundle/cdg_frame_provider.h"
#include "support/bundle_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace sonmill {
namespace {

class BundleSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.make());
    ASSERT_TRUE(fixture_.open().ok);
    ASSERT_TRUE(run([&] { session_.open(QUrl::fromLocalFile(fixture_.root)); }));
    ASSERT_TRUE(session_.loaded()) << session_.status().toStdString();
  }

  // Starts a job and waits for its end; returns whether it succeeded.
  bool run(const std::function<void()>& start) {
    QSignalSpy finished(&session_, &BundleSession::operationFinished);
    start();
    if (finished.isEmpty() && !finished.wait(60000)) return false;
    return finished.last().at(1).toBool();
  }

  testing::BundleFixture fixture_;
  CdgFrameProvider frames_;
  BundleSession session_{&frames_};
};

TEST_F(BundleSessionTest, OpenShowsTheBundle) {
  EXPECT_EQ(session_.status(), "Bundle ready \u00b7 trim/cut keeps tracks and CDG together.");
  EXPECT_EQ(session_.tracks().size(), 3);
  EXPECT_EQ(session_.peaks().size(), 512);
  EXPECT_FALSE(session_.edited());
  EXPECT_TRUE(session_.cdgLoaded());
  EXPECT_TRUE(session_.cdgSource().startsWith("image://cdg/frame/"));
  QSize size;
  EXPECT_EQ(frames_.requestImage("frame/12345", &size, {}).size(), QSize(300, 216)) << "whatever serial is asked";

  const QString before = session_.filePath();
  EXPECT_FALSE(run([&] { session_.open(QUrl::fromLocalFile(fixture_.folder.path())); }));
  EXPECT_EQ(session_.status(), "Open a .kolo folder bundle.");
  EXPECT_EQ(session_.filePath(), before) << "a failed open keeps the previous bundle";
  EXPECT_TRUE(session_.loaded());
}

TEST_F(BundleSessionTest, SelectionClampsAndOrders) {
  const struct {
    qlonglong a, b, start, end;
  } cases[] = {{500, 100, 100, 500}, {-20, 5000, 0, session_.outputDuration()}, {300, 300, 300, 300}};
  for (const auto& c : cases) {
    session_.select(c.a, c.b);
    EXPECT_EQ(session_.selectionStart(), c.start) << c.a << "," << c.b;
    EXPECT_EQ(session_.selectionEnd(), c.end) << c.a << "," << c.b;
  }
  EXPECT_TRUE(session_.setSelectionDuration("0.25"));
  EXPECT_EQ(session_.selectionEnd() - session_.selectionStart(), 250);
  EXPECT_EQ(session_.status(), "Selection \u00b7 0.250 seconds");
}

TEST_F(BundleSessionTest, EditsUndoAndTheirBound) {
  const qint64 full = session_.outputDuration();
  session_.select(100, 300);
  session_.removeSelection();
  EXPECT_EQ(session_.outputDuration(), full - 200);
  EXPECT_EQ(session_.timelinePosition(), 100);
  EXPECT_TRUE(session_.edited());
  session_.undo();
  EXPECT_EQ(session_.outputDuration(), full);
  EXPECT_FALSE(session_.edited());
  session_.redo();
  EXPECT_EQ(session_.outputDuration(), full - 200);

  QSignalSpy changed(&session_, &BundleSession::changed);
  session_.setTrackMix(1, false, false, 0);
  EXPECT_TRUE(changed.isEmpty()) << "an equal plan stages nothing";
  for (int i = 1; i <= 51; ++i) session_.setTrackMix(1, false, false, -0.1 * i);
  int undos = 0;
  while (session_.canUndo()) {
    session_.undo();
    ++undos;
  }
  EXPECT_EQ(undos, 50);
  EXPECT_DOUBLE_EQ(session_.tracks()[1].toMap()["gainDb"].toDouble(), -0.1)
      << "52 steps were staged: the two oldest are gone";
  EXPECT_EQ(session_.outputDuration(), full - 200);

  session_.setTrackMix(1, false, false, 20);
  EXPECT_EQ(session_.status(), "Invalid track gain or EQ count.");
}

TEST_F(BundleSessionTest, PasteNeedsOurOwnClipboardToken) {
  session_.select(100, 300);
  ASSERT_TRUE(session_.copySelection());
  EXPECT_TRUE(session_.canPaste());
  session_.select(500, 500);
  session_.paste();
  EXPECT_EQ(session_.selectionStart(), 500);
  EXPECT_EQ(session_.selectionEnd(), 700);
  EXPECT_EQ(session_.timelinePosition(), 500);
  EXPECT_EQ(session_.status(), "Synchronized selection pasted. Preview Mix to listen.");
  QGuiApplication::clipboard()->setText("someone else");
  EXPECT_FALSE(session_.canPaste());
}

TEST_F(BundleSessionTest, EqPointsFollowTheSourceTime) {
  session_.setSelectedTrack(1);
  ASSERT_TRUE(session_.eqWritable());
  session_.select(0, 400);
  ASSERT_TRUE(session_.copySelection());
  session_.select(400, 400);
  session_.paste();  // source 0..400 now plays twice
  session_.scrubOutput(150);
  QVariantList gains(15, 2.0);
  QSignalSpy changed(&session_, &BundleSession::changed);
  gains.removeLast();
  session_.setEqPoint(gains);
  EXPECT_TRUE(changed.isEmpty()) << "14 values are refused silently";
  for (const QVariant& bad : {QVariant(12.5), QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant("x")}) {
    QVariantList wrong(15, 1.0);
    wrong[3] = bad;
    session_.setEqPoint(wrong);
    EXPECT_EQ(session_.status(), "EQ bands must be within \u221212 to +12 dB.");
  }
  gains.append(2.0);
  session_.setEqPoint(gains);
  EXPECT_EQ(session_.status(), "EQ point staged at the original source time.");
  EXPECT_EQ(session_.eqPoints(), (QVariantList{QVariantMap{{"sourceTime", 150}, {"outputTime", 150}},
                                               QVariantMap{{"sourceTime", 150}, {"outputTime", 550}}}));
  EXPECT_EQ(session_.eqBands(), gains);
  const int undos = static_cast<int>(session_.canUndo());
  session_.removeEqPoint(151);
  EXPECT_EQ(session_.status(), "EQ point staged at the original source time.") << "no point there: nothing happens";
  EXPECT_EQ(static_cast<int>(session_.canUndo()), undos);
}

TEST_F(BundleSessionTest, VolumeIsClamped) {
  const struct {
    double set, expected;
  } cases[] = {{1.5, 1}, {-0.2, 0}, {std::nan(""), 0}, {0.4, 0.4}};
  for (const auto& c : cases) {
    session_.setVolume(c.set);
    EXPECT_NEAR(session_.volume(), c.expected, 1e-6) << c.set;
  }
}

TEST_F(BundleSessionTest, JobResults) {
  session_.setTrackMix(1, true, false, 0);
  EXPECT_FALSE(run([&] { session_.saveCopy(QUrl::fromLocalFile(fixture_.root + "/inside.kolo")); }));
  EXPECT_EQ(session_.status(), "Choose a new .kolo folder outside this bundle.");
  EXPECT_TRUE(session_.edited()) << "a failed save keeps the edits unsaved";
  EXPECT_TRUE(run([&] { session_.saveCopy(QUrl::fromLocalFile(fixture_.folder.filePath("copy.kolo"))); }));
  EXPECT_FALSE(session_.edited());
  EXPECT_EQ(session_.status(), "Saved bundle copy \u00b7 " + fixture_.folder.filePath("copy.kolo"));

  EXPECT_FALSE(run([&] { session_.exportTo(QUrl::fromLocalFile(fixture_.root + "/exports/mix.wav")); }));
  EXPECT_EQ(session_.status(), "Choose a new mix file outside the bundle.");

  session_.select(0, 500);
  EXPECT_TRUE(run([&] { session_.analyzeSelection(false, 3); }));
  EXPECT_EQ(session_.metrics().value("file"), "song.mp3") << "the selected track, whatever the channel argument";
  EXPECT_FALSE(session_.metricsStale());

  EXPECT_TRUE(run([&] { session_.preview(); }));
  EXPECT_TRUE(session_.previewReady());
  session_.setTrackMix(2, false, false, -1);
  EXPECT_FALSE(session_.previewReady()) << "an edit drops the rendered mix";

  session_.open(QUrl::fromLocalFile(fixture_.root));
  ASSERT_TRUE(session_.busy());
  session_.close();
  EXPECT_TRUE(session_.loaded()) << "close waits for the job";
  QSignalSpy finished(&session_, &BundleSession::operationFinished);
  ASSERT_TRUE(finished.wait(60000));
  session_.close();
  EXPECT_FALSE(session_.loaded());
  EXPECT_TRUE(session_.cdgSource().isEmpty());
  EXPECT_TRUE(frames_.requestImage("frame/1", nullptr, {}).isNull());
}

TEST(BundleTimeline, TrackColumnsFollowTheSpans) {
  QVariantList peaks;
  for (int i = 0; i < 1000; ++i) peaks.append(i < 500 ? 0.1 : 0.9);
  const QVariantList columns = trackColumns({{500, 1000}, {0, 500}}, peaks, 1000);
  ASSERT_EQ(columns.size(), 512);
  EXPECT_DOUBLE_EQ(columns.first().toDouble(), 0.9) << "the loud second half plays first";
  EXPECT_DOUBLE_EQ(columns.last().toDouble(), 0.1);
  EXPECT_TRUE(trackColumns({{0, 1000}}, peaks, 0).isEmpty());
}

}  // namespace
}  // namespace sonmill
