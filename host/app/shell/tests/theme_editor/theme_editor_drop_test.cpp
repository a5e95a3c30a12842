// The theme editor inside the real operator window: a classic skin archive
// dropped on the open editor becomes the custom theme.
#include "shell/kolo_qt_quick_app.h"

#include "operator_state/operator_state.h"
#include "skin_archive/tests/zip_builder.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using kolo::qtquick::KoloQtQuickApp;

QString writeArchive(const QTemporaryDir& dir) {
  const std::string zip = kolo::skin::testing::buildZip(
      {{"Skin\\PLEDIT.TXT", "[Text]\r\nNormalBG=#102030\r\nCurrent=#FF8800\r\n"}});
  const QString path = dir.filePath(QStringLiteral("night.WSZ"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(zip.data(), static_cast<qint64>(zip.size()));
  return path;
}

// Enter, move and drop at one point of the window, as the window system does.
void dropUrls(QQuickWindow* window, const QPoint& at, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
}

TEST(ThemeEditorInHost, ADroppedArchiveBecomesTheCustomTheme) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString archive = writeArchive(dir);
  ASSERT_FALSE(archive.isEmpty());

  KoloQtQuickApp app;
  ASSERT_TRUE(app.load());
  auto* window = qobject_cast<QQuickWindow*>(app.rootObject());
  ASSERT_NE(window, nullptr);
  window->show();
  QMetaObject::invokeMethod(app.operatorState(), "completeStartupProfileSelection");
  window->setProperty("themeEditorVisible", true);
  ASSERT_TRUE(window->property("themeEditorVisible").toBool());
  auto* dropArea = window->findChild<QQuickItem*>(QStringLiteral("winampSkinDropArea"));
  ASSERT_NE(dropArea, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(dropArea->width() >= 300, 5000);

  const QString before = app.operatorState()->canvasColor();
  const QPoint inside = dropArea->mapToScene(QPointF(dropArea->width() / 2, dropArea->height() / 2)).toPoint();
  dropUrls(window, inside, {QUrl::fromLocalFile(dir.filePath(QStringLiteral("cover.png"))),
                            QUrl::fromLocalFile(archive)});
  EXPECT_EQ(app.operatorState()->status(), QStringLiteral("Imported classic Winamp skin as a custom theme"));
  EXPECT_NE(app.operatorState()->canvasColor(), before);
  EXPECT_EQ(app.operatorState()->canvasColor(), QStringLiteral("#102030"));
  EXPECT_EQ(app.operatorState()->skinPreset(), QStringLiteral("custom"));
}

}  // namespace
