// The library window inside the real operator window: opening a search
// selects the first song, and a song row handed to the queue panel as a drop
// source queues exactly that song for the selected singer.
#include "shell/kolo_qt_quick_app.h"

#include "api/kolo_core.h"
#include "operator_state/operator_state.h"
#include "testing/child_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kolo::qtquick::KoloQtQuickApp;

QQuickWindow* libraryWindow(KoloQtQuickApp& app) {
  for (QQuickWindow* window : app.rootObject()->findChildren<QQuickWindow*>())
    if (window->title() == QStringLiteral("Kolo Library")) return window;
  return nullptr;
}

QVariantList selectedRows(QQuickWindow* window) { return window->property("selectedRows").toList(); }

// Items of the visual tree, which views and split views reparent.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findItem(child, name)) return found;
  return nullptr;
}

// Two songs in the library and the singer "Cat" selected.
kolo_core* addTwoSongsAndSelectASinger(KoloQtQuickApp& app) {
  kolo_core* core = app.operatorState()->coreHandle();
  kolo_core_add_song(core, "/m/Blue.mp3", "Blue", "Bob", "mp3");
  kolo_core_add_song(core, "/m/Red.mp3", "Red", "Ann", "mp3");
  kolo_core_add_singer(core, "Cat");
  app.operatorState()->setSelectedSingerIndex(0);
  return core;
}

TEST(LibraryWindowInHost, OpeningASearchSelectsTheFirstSongAndADroppedRowQueuesIt) {
  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  kolo_core* core = addTwoSongsAndSelectASinger(app);

  QQuickWindow* library = libraryWindow(app);
  ASSERT_NE(library, nullptr);
  QMetaObject::invokeMethod(library, "openSearchWithText", Q_ARG(QVariant, QString()));
  QTRY_VERIFY_WITH_TIMEOUT(library->isVisible(), 5000);
  ASSERT_EQ(selectedRows(library), QVariantList{0});
  QQuickItem* list = findItem(library->contentItem(), QStringLiteral("libraryResultsList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->property("currentIndex").toInt(), 0);

  const QVariantList rows = library->property("libraryRows").toList();
  ASSERT_EQ(rows.size(), 2);
  QQuickItem* row = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      (row = findItem(library->contentItem(), QStringLiteral("libraryResultRow1"))) != nullptr, 5000);
  const int songId = rows.at(1).toMap().value(QStringLiteral("id")).toInt();
  EXPECT_EQ(row->property("dragSongId").toInt(), songId);

  QObject* queuePanel = app.rootObject()->findChild<QObject*>(QStringLiteral("queuePanel"));
  ASSERT_NE(queuePanel, nullptr);
  QVariant accepted;
  ASSERT_TRUE(QMetaObject::invokeMethod(queuePanel, "dropOnQueue", Q_RETURN_ARG(QVariant, accepted),
                                        Q_ARG(QVariant, QVariant::fromValue<QObject*>(row)), Q_ARG(QVariant, -1)));
  EXPECT_TRUE(accepted.toBool());
  ASSERT_EQ(kolo_core_queue_count(core), 1);
  EXPECT_EQ(kolo_core_queue_entry_song_id(core, 0), songId);
  EXPECT_STREQ(kolo_core_queue_entry_singer_name(core, 0), "Cat");
}

void runEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The pointer of the X server, moved in steps while the button is held, so
// the window system's own drag runs from one window to the other.
void dragWithXPointer(QPoint from, QPoint to) {
  QString script = QStringLiteral("sleep 0.5; xdotool mousemove %1 %2; sleep 0.3; xdotool mousedown 1")
                       .arg(from.x())
                       .arg(from.y());
  for (int step = 1; step <= 12; ++step) {
    const QPoint at = from + (to - from) * step / 12;
    script += QStringLiteral("; sleep 0.1; xdotool mousemove %1 %2").arg(at.x()).arg(at.y());
  }
  script += QStringLiteral("; sleep 0.5; xdotool mouseup 1");
  QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), script});
}

TEST(LibraryWindowInHost, DragsASongToTheQueueUnderAWindowSystem) {
  QProcessEnvironment xcb;
  xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The whole operator window starts under Xvfb: slow on a busy machine, so the
  // child gets most of the test's own time limit.
  const ChildRun run = rerunInChild(QStringLiteral("LibraryWindowDragInChild.*"), xcb,
                                    {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                                     QStringLiteral("-screen 0 1600x1000x24")},
                                    110000);
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(LibraryWindowDragInChild, ASongRowDraggedOntoTheQueuePanelQueuesThatSong) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  kolo_core* core = addTwoSongsAndSelectASinger(app);
  auto* main = qobject_cast<QQuickWindow*>(app.rootObject());
  ASSERT_NE(main, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(main->isExposed(), 10000);

  QQuickWindow* library = libraryWindow(app);
  ASSERT_NE(library, nullptr);
  QMetaObject::invokeMethod(library, "openSearchWithText", Q_ARG(QVariant, QString()));
  QTRY_VERIFY_WITH_TIMEOUT(library->isExposed(), 10000);
  runEventsFor(500);

  QQuickItem* queueEnd = findItem(main->contentItem(), QStringLiteral("queueEndDrop"));
  ASSERT_NE(queueEnd, nullptr);
  ASSERT_TRUE(queueEnd->isVisible());
  const QPoint dropAt = queueEnd->mapToGlobal(QPointF(queueEnd->width() / 2, 20)).toPoint();
  // The library window moves aside so the queue stays in reach of the pointer.
  library->setGeometry(dropAt.x() > 800 ? 0 : 960, 0, 620, 560);
  library->raise();
  runEventsFor(500);

  QQuickItem* row = findItem(library->contentItem(), QStringLiteral("libraryResultRow1"));
  ASSERT_NE(row, nullptr);
  const int songId = row->property("dragSongId").toInt();
  const QPoint grabAt = row->mapToGlobal(QPointF(60, row->height() / 2)).toPoint();
  dragWithXPointer(grabAt, dropAt);
  QTRY_COMPARE_WITH_TIMEOUT(kolo_core_queue_count(core), 1, 20000);
  EXPECT_EQ(kolo_core_queue_entry_song_id(core, 0), songId);
  EXPECT_STREQ(kolo_core_queue_entry_singer_name(core, 0), "Cat");
}

}  // namespace
