// The library window inside the real operator window: opening a search
// selects the first song, and a song row handed to the queue panel as a drop
// source queues exactly that song for the selected singer.
#include "shell/kolo_qt_quick_app.h"

#include "api/kolo_core.h"
#include "operator_state/operator_state.h"

#include <QCoreApplication>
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

TEST(LibraryWindowInHost, OpeningASearchSelectsTheFirstSongAndADroppedRowQueuesIt) {
  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  kolo_core* core = app.operatorState()->coreHandle();
  kolo_core_add_song(core, "/m/Blue.mp3", "Blue", "Bob", "mp3");
  kolo_core_add_song(core, "/m/Red.mp3", "Red", "Ann", "mp3");
  kolo_core_add_singer(core, "Cat");
  app.operatorState()->setSelectedSingerIndex(0);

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

}  // namespace
