// The built-in scripted report runs and the item lookup they drive the
// window with. The runs are not built yet: each reports failure (1).
#pragma once

#include <QString>

class AudioDocument;
class BatchSession;
class BundleSession;
class QGuiApplication;
class QQuickItem;
class QQuickWindow;
class RenameSession;

namespace SelfCheck {

// The first item named `name` in `item` and its child items, depth first.
QQuickItem* findItem(QQuickItem* item, const char* name);

int runAnalysisReport(QGuiApplication& app, AudioDocument& document, QQuickWindow& window, const QString& fixture,
                      const QString& reportPath);
int runRenameReport(QGuiApplication& app, AudioDocument& document, BatchSession& batch, RenameSession& rename,
                    QQuickWindow& window, const QString& fixture, const QString& reportPath);
int runBatchReport(QGuiApplication& app, AudioDocument& document, BatchSession& batch, QQuickWindow& window,
                   const QString& fixture, const QString& reportPath);
int runBundleReport(QGuiApplication& app, BundleSession& bundle, QQuickWindow& window, const QString& reportPath);
int runChapterReport(QGuiApplication& app, AudioDocument& document, QQuickWindow& window, const QString& fixture,
                     const QString& reportPath);
int runLyricsReport(QGuiApplication& app, AudioDocument& document, QQuickWindow& window, const QString& fixture,
                    const QString& reportPath);
int runRichReport(QGuiApplication& app, AudioDocument& document, QQuickWindow& window, const QString& fixture,
                  const QString& reportPath);
int runFormatReport(QGuiApplication& app, AudioDocument& document, QQuickWindow& window, const QString& fixtures,
                    const QString& reportPath);
int runSmokeReport(QGuiApplication& app, AudioDocument& document, QQuickWindow& window, const QString& fixture,
                   const QString& reportPath);

}  // namespace SelfCheck
