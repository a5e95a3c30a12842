#include "selfcheck/self_check.h"

#include <QQuickItem>

namespace SelfCheck {

QQuickItem* findItem(QQuickItem* item, const char* name) {
  if (item->objectName() == QLatin1String(name)) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findItem(child, name)) return found;
  return nullptr;
}

int runAnalysisReport(QGuiApplication&, AudioDocument&, QQuickWindow&, const QString&, const QString&) { return 1; }
int runRenameReport(QGuiApplication&, AudioDocument&, BatchSession&, RenameSession&, QQuickWindow&, const QString&,
                    const QString&) {
  return 1;
}
int runBatchReport(QGuiApplication&, AudioDocument&, BatchSession&, QQuickWindow&, const QString&, const QString&) {
  return 1;
}
int runBundleReport(QGuiApplication&, BundleSession&, QQuickWindow&, const QString&) { return 1; }
int runChapterReport(QGuiApplication&, AudioDocument&, QQuickWindow&, const QString&, const QString&) { return 1; }
int runLyricsReport(QGuiApplication&, AudioDocument&, QQuickWindow&, const QString&, const QString&) { return 1; }
int runRichReport(QGuiApplication&, AudioDocument&, QQuickWindow&, const QString&, const QString&) { return 1; }
int runFormatReport(QGuiApplication&, AudioDocument&, QQuickWindow&, const QString&, const QString&) { return 1; }
int runSmokeReport(QGuiApplication&, AudioDocument&, QQuickWindow&, const QString&, const QString&) { return 1; }

}  // namespace SelfCheck
