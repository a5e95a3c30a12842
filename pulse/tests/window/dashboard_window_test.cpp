// The dashboard window under a real X server: Quick 3D draws and picks only
// with a GL context, so this program runs under xvfb-run on the xcb platform.
#include "analytics/history_rows.h"
#include "analytics/sample_history.h"
#include "model/pulse_analytics_model.h"
#include "startup/pulse_startup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QVector3D>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kolo::pulse {
namespace {

QStringList& warnings() {
  static QStringList list;
  return list;
}

QtMessageHandler defaultHandler = nullptr;

// QML errors (TypeError, ReferenceError, binding loops) arrive as warnings.
void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) warnings().append(message);
  defaultHandler(type, context, message);
}

class DashboardWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    registerPulseTypes();
    defaultHandler = qInstallMessageHandler(recordWarnings);
  }

  void SetUp() override {
    warnings().clear();
    model_ = std::make_unique<PulseAnalyticsModel>();
    engine_ = std::make_unique<QQmlApplicationEngine>();
    window_ = loadDashboard(*engine_, model_.get());
    ASSERT_NE(window_, nullptr);
    window_->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model_->filteredSessionCount() == model_->totalSessions(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->findChild<QObject*>("session-0") != nullptr; }));
  }

  void TearDown() override {
    engine_.reset();
    model_.reset();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
  }

  QQuickItem* item(const char* name) const { return window_->findChild<QQuickItem*>(name); }
  QVariant dashboard(const char* property) const { return window_->property(property); }

  QPoint centreOf(QQuickItem* target) const {
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
  }

  // Where the sphere's centre lands in the window.
  QPoint sphereInWindow(const char* name) const {
    QObject* sphere = window_->findChild<QObject*>(name);
    QQuickItem* view = item("landscapeView");
    QVector3D onView;
    QMetaObject::invokeMethod(view, "mapFrom3DScene", Q_RETURN_ARG(QVector3D, onView),
                              Q_ARG(QVector3D, sphere->property("scenePosition").value<QVector3D>()));
    return view->mapToScene(QPointF(onView.x(), onView.y())).toPoint();
  }

  void wheel(QPoint at, int angleY) {
    QWheelEvent event(at, window_->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window_, &event);
  }

  void drag(QPoint from, QPoint by) {
    QTest::mousePress(window_, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) QTest::mouseMove(window_, from + by * step / 10);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, from + by);
  }

  std::unique_ptr<PulseAnalyticsModel> model_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
  QQuickWindow* window_ = nullptr;
};

TEST_F(DashboardWindow, OpensWithTheDefaultHistory) {
  EXPECT_EQ(window_->title(), "Kolo Pulse - Community Pulse");
  EXPECT_EQ(window_->size(), QSize(1280, 820));
  const QString sessions = QString::number(model_->totalSessions());
  QQuickItem* tile = item("sessionsTile");
  EXPECT_EQ(tile->findChild<QQuickItem*>("tileValue")->property("text").toString(), sessions);
  EXPECT_EQ(tile->findChild<QQuickItem*>("tileCaption")->property("text").toString(),
            "Sessions - " + sessions + " in view");
  EXPECT_EQ(item("radialCount")->property("text").toString(), sessions + "\nshown");
}

TEST_F(DashboardWindow, HoveringTheFirstSphereShowsItsDateAndTemperature) {
  const QVariantMap first = model_->visibleSessionRows().constFirst().toMap();
  const QPoint sphere = sphereInWindow("session-0");
  QTest::mouseMove(window_, sphere - QPoint(0, 40));  // enter the landscape first
  QTest::mouseMove(window_, sphere);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard("hoverSessionVisible").toBool(); }));
  const QString expected = first["date"].toString() + " - " + first["temperature"].toString();
  EXPECT_EQ(dashboard("hoverSessionLabel").toString(), expected);
  EXPECT_EQ(item("hoverLabel")->property("text").toString(), expected);
  EXPECT_TRUE(item("hoverCard")->isVisible());
  EXPECT_TRUE(dashboard("hoverSessionDetail").toString().startsWith(first["weekday"].toString() + " "));

  // Off every sphere (the floor and stripes included) the card goes away.
  QQuickItem* view = item("landscapeView");
  QTest::mouseMove(window_, view->mapToScene(QPointF(view->width() - 30, 80)).toPoint());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dashboard("hoverSessionVisible").toBool(); }));
}

TEST_F(DashboardWindow, TappingASphereFillsTheSelectionCard) {
  const QVariantMap first = model_->visibleSessionRows().constFirst().toMap();
  QTest::mouseClick(window_, Qt::LeftButton, {}, sphereInWindow("session-0"));
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return item("selectionLabel")->property("text").toString() ==
           first["date"].toString() + " - " + first["temperature"].toString();
  }));
}

TEST_F(DashboardWindow, HoverCardStaysInsideTheLandscape) {
  window_->setProperty("hoverLabelX", 5000);
  window_->setProperty("hoverLabelY", 5000);
  window_->setProperty("hoverSessionVisible", true);
  QQuickItem* card = item("hoverCard");
  QQuickItem* landscape = card->parentItem();
  EXPECT_EQ(card->x(), landscape->width() - 360 - 12);
  EXPECT_EQ(card->y(), landscape->height() - 88 - 12);
  window_->setProperty("hoverLabelY", -50);
  EXPECT_EQ(card->y(), 12);
}

TEST_F(DashboardWindow, DraggingTurnsTheLandscapeAndTheWheelZooms) {
  const QPoint inside = centreOf(item("landscapeView"));
  drag(inside, QPoint(100, 0));
  EXPECT_NEAR(dashboard("landscapeYaw").toDouble(), 13.0, 1e-9);
  EXPECT_NEAR(dashboard("landscapePitch").toDouble(), -38.0, 1e-9);
  drag(inside, QPoint(0, 60));
  EXPECT_NEAR(dashboard("landscapePitch").toDouble(), -23.0, 1e-9);
  drag(inside, QPoint(0, 80));
  EXPECT_NEAR(dashboard("landscapePitch").toDouble(), -12.0, 1e-9) << "pitch stops at -12";
  drag(inside, QPoint(0, -300));
  EXPECT_NEAR(dashboard("landscapePitch").toDouble(), -72.0, 1e-9) << "pitch stops at -72";

  for (int notch = 0; notch < 13; ++notch) wheel(inside, 120);
  EXPECT_NEAR(dashboard("landscapeZoom").toDouble(), 1.85, 1e-9);
  window_->setProperty("landscapeZoom", 1.0);
  for (int notch = 0; notch < 6; ++notch) wheel(inside, -120);
  EXPECT_GT(dashboard("landscapeZoom").toDouble(), 0.55);
  wheel(inside, -120);
  EXPECT_NEAR(dashboard("landscapeZoom").toDouble(), 0.55, 1e-9);

  QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(item("reset3dButton")));
  EXPECT_EQ(dashboard("landscapeYaw").toDouble(), -22.0);
  EXPECT_EQ(dashboard("landscapePitch").toDouble(), -38.0);
  EXPECT_EQ(dashboard("landscapeZoom").toDouble(), 1.0);
}

TEST_F(DashboardWindow, DoubleTapFocusesAPanelFullScreenAndEscapeLeaves) {
  QTest::keyClick(window_, Qt::Key_Escape);
  EXPECT_EQ(dashboard("graphFocus").toString(), "all") << "Esc does nothing while every panel shows";

  QQuickItem* panel = item("landscapePanel");
  QTest::mouseDClick(window_, Qt::LeftButton, {}, panel->mapToScene(QPointF(300, 24)).toPoint());
  ASSERT_EQ(dashboard("graphFocus").toString(), "landscape");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_->visibility() == QWindow::FullScreen; }));
  EXPECT_FALSE(item("radialPanel")->isVisible());
  EXPECT_FALSE(item("toolbar")->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->height() == std::max(620, window_->height() - 72); }))
      << panel->height();

  QTest::keyClick(window_, Qt::Key_Escape);
  EXPECT_EQ(dashboard("graphFocus").toString(), "all");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_->visibility() == QWindow::Windowed; }));
  EXPECT_TRUE(item("radialPanel")->isVisible());
}

TEST_F(DashboardWindow, HistoryPlayerStepsToTheEndAndStopsItself) {
  QQuickItem* play = item("playButton");
  model_->setVisibleSessionCount(model_->totalSessions() - 3);
  QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(play));
  EXPECT_EQ(play->property("text").toString(), "Pause");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard("playingHistory").toBool(); }, 5000));
  EXPECT_EQ(model_->visibleSessionCount(), model_->totalSessions()) << "the bound slider did not stop the player";
  EXPECT_EQ(play->property("text").toString(), "Play");

  QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(play));
  EXPECT_EQ(model_->visibleSessionCount(), 1) << "Play at the end rewinds";
  EXPECT_TRUE(dashboard("playingHistory").toBool());
  QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(item("showAllButton")));
  EXPECT_FALSE(dashboard("playingHistory").toBool());
  EXPECT_EQ(model_->visibleSessionCount(), model_->totalSessions());
}

TEST_F(DashboardWindow, SlidersLeaveTheModelAloneWhenOnlyTheirRangeMoves) {
  model_->setMinimumMetric(20);
  model_->setSelectedMetric("newSingers");  // no night has 20 newcomers: the range shrinks to 1
  ASSERT_TRUE(QTest::qWaitFor([&] { return model_->maxMetricValue() == 1; }));
  EXPECT_EQ(item("minimumSlider")->property("to").toInt(), 1);
  EXPECT_EQ(model_->minimumMetric(), 20);
}

TEST_F(DashboardWindow, RegenerateAsksForTheNextSeedsAndReplacesTheHistory) {
  QQuickItem* regenerate = item("regenerateButton");
  for (const int step : {17, 34}) {
    QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(regenerate));
    EXPECT_EQ(dashboard("seed").toInt(), static_cast<int>(kDefaultSeed) + step);
    EXPECT_EQ(model_->sessionRows(), publishHistory(generateSampleHistory(kDefaultSeed + step)).sessionRows);
  }
  EXPECT_EQ(item("sessionsTile")->findChild<QQuickItem*>("tileValue")->property("text").toString(),
            QString::number(model_->totalSessions()));
}

TEST_F(DashboardWindow, ConstellationPlacesRegularsOnOrbitsBySessions) {
  QQuickItem* area = item("singerConstellation");
  int stars = 0;
  for (QQuickItem* star : area->childItems()) {
    const QVariantMap singer = star->property("modelData").toMap();
    if (singer.isEmpty()) continue;  // the background
    ++stars;
    const int sessions = singer["sessions"].toInt();
    const bool regular = sessions >= 8;
    EXPECT_EQ(star->property("color").value<QColor>(), QColor(regular ? "#5dd6b5" : "#5c8df5"));
    EXPECT_EQ(star->property("border").value<QObject*>()->property("width").toInt(), regular ? 1 : 0);
    EXPECT_DOUBLE_EQ(star->property("orbit").toDouble(), 72 + (sessions % 9) * 13);
    const QPointF offset = QPointF(star->x() + star->width() / 2 - area->width() / 2,
                                   (star->y() + star->height() / 2 - area->height() / 2) / 0.68);
    EXPECT_NEAR(std::hypot(offset.x(), offset.y()), 72 + (sessions % 9) * 13, 0.01);
  }
  EXPECT_EQ(stars, model_->uniqueSingerCount());
}

TEST_F(DashboardWindow, RadialShowsZeroWhenNoNightPasses) {
  model_->setMinimumMetric(5000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return item("radialCount")->property("text").toString() == "0\nshown"; }));
  EXPECT_EQ(model_->maxMetricValue(), 1);
}

}  // namespace
}  // namespace kolo::pulse
