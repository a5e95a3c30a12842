#include "startup/workbench_window.h"

#include "bundle/cdg_frame_provider.h"
#include "startup/command_line.h"
#include "startup/shortcut_labels.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

namespace sonmill {

WorkbenchWindow::WorkbenchWindow(bool reportMode, DocumentEngines engines) : reportMode_(reportMode) {
  document_ = std::make_unique<AudioDocument>(nullptr, !reportMode, std::move(engines));
  editor_ = std::make_unique<AudioEditor>(*document_);
  batch_ = std::make_unique<BatchSession>(*document_);
  rename_ = std::make_unique<RenameSession>(*document_, *batch_);
  auto* frames = new CdgFrameProvider;
  bundle_ = std::make_unique<BundleSession>(frames);
  engine_ = std::make_unique<QQmlApplicationEngine>();
  engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine_->addImageProvider(QStringLiteral("cdg"), frames);
  shortcutLabels_ = shortcutLabels();
  vault_ = std::make_unique<kolo::qtquick::SessionVaultWindow>(true);
  engine_->setInitialProperties({{"vaultAccess", QVariant::fromValue<QObject*>(vault_.get())},
                                 {"renamer", QVariant::fromValue<QObject*>(rename_.get())},
                                 {"batch", QVariant::fromValue<QObject*>(batch_.get())},
                                 {"bundle", QVariant::fromValue<QObject*>(bundle_.get())},
                                 {"shortcutLabels", shortcutLabels_},
                                 {"document", QVariant::fromValue<QObject*>(document_.get())},
                                 {"audioEditor", QVariant::fromValue<QObject*>(editor_.get())},
                                 {"smokeMode", reportMode_},
                                 {"fixedFont", QFontDatabase::systemFont(QFontDatabase::FixedFont).family()}});
}

QQuickWindow* WorkbenchWindow::load() {
  engine_->load(QUrl(QString::fromLatin1(kMainUrl)));
  const auto roots = engine_->rootObjects();
  window_ = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
  return window_;
}

void WorkbenchWindow::installHandTool(QGuiApplication& app) {
  handTool_ = std::make_unique<TimelineHandTool>(window_, &app);
  app.installEventFilter(handTool_.get());
}

void WorkbenchWindow::scheduleFileHandOver(const QStringList& positional) {
  if (positional.isEmpty()) return;
  QTimer::singleShot(0, document_.get(), [this, positional] {
    const QVariantList urls = fileHandOverUrls(positional, QDir::currentPath());
    QMetaObject::invokeMethod(window_, "requestPaths", Qt::DirectConnection, Q_ARG(QVariant, QVariant(urls)),
                              Q_ARG(QVariant, QVariant(false)));
  });
}

}  // namespace sonmill
