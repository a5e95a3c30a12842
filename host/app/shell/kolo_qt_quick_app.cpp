#include "shell/kolo_qt_quick_app.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "key_text/standard_key_text.h"
#include "qr_code/qr_image_provider.h"
#include "cdg/cdg_image_provider.h"

// The operator window imports the lyric display types.
Q_IMPORT_QML_PLUGIN(Kolo_LyricsPlugin)

namespace kolo::qtquick {

namespace {

const char* const kOperatorWindowUrl = "qrc:/qt/qml/KoloQtQuick/qml/Main.qml";
constexpr int kUpdateCheckDelayMs = 2000;

bool uiSmokeMode() {
  return qEnvironmentVariableIsSet("KOLO_UI_SMOKE_DATA_ROOT") &&
         !qEnvironmentVariableIsSet("KOLO_REAL_MEDIA_SMOKE");
}

bool smokeAudioMuted() { return qEnvironmentVariableIntValue("KOLO_SMOKE_AUDIO_MUTED") == 1; }

}  // namespace

bool playbackCountsAsPlaying(const QString& playbackStatus, const QString& deckAStatus,
                             const QString& deckBStatus) {
  const auto deckPlays = [](const QString& status) {
    return status == QLatin1String("playing") || status.startsWith(QLatin1String("fading"));
  };
  return playbackStatus == QLatin1String("playing") || deckPlays(deckAStatus) || deckPlays(deckBStatus);
}

KoloQtQuickApp::KoloQtQuickApp() {
  // Before any window exists, so every control takes the one style.
  QQuickStyle::setStyle(QStringLiteral("Basic"));
}

KoloQtQuickApp::~KoloQtQuickApp() {
  QObject::disconnect(startupConfirmation_);
  if (qApp) qApp->removeEventFilter(this);
}

QObject* KoloQtQuickApp::rootObject() const {
  const auto roots = engine_.rootObjects();
  return roots.isEmpty() ? nullptr : roots.first();
}

bool KoloQtQuickApp::load() {
  cdgProvider_ = new KoloCdgImageProvider;
  operatorState_.setCdgImageProvider(cdgProvider_);
  engine_.addImageProvider(QStringLiteral("kolo-cdg"), cdgProvider_);
  engine_.addImageProvider(QStringLiteral("kolo-qr"), new KoloQrImageProvider);

  engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
  registerStandardKeyText();
  QQmlContext* context = engine_.rootContext();
  context->setContextProperty(QStringLiteral("layout"), &layout_);
  context->setContextProperty(QStringLiteral("operatorState"), &operatorState_);
  context->setContextProperty(QStringLiteral("updates"), &updates_);
  context->setContextProperty(QStringLiteral("uiSmokeMode"), uiSmokeMode());
  context->setContextProperty(QStringLiteral("smokeAudioMuted"), smokeAudioMuted());

  engine_.load(QUrl(QString::fromLatin1(kOperatorWindowUrl)));
  QObject* root = rootObject();
  if (!root) return false;

  connect(root, SIGNAL(quitAccepted()), this, SLOT(finishQuit()));

  qApp->installEventFilter(this);
  for (QWindow* window : QGuiApplication::allWindows()) framePacing_.attachWindow(window);

  connect(&operatorState_, &KoloQtQuickOperatorState::playbackControlsChanged, this,
          &KoloQtQuickApp::updatePlaybackActivity);
  updatePlaybackActivity();
  connect(qApp, &QCoreApplication::aboutToQuit, &framePacing_, &KoloFramePacing::writeReport);

  if (updates_.enabled())
    QTimer::singleShot(kUpdateCheckDelayMs, &updates_, &KoloUpdateController::checkForUpdates);

  armStartupConfirmation(root);

  performanceSync_.start([this](QJsonObject& record) { operatorState_.performanceSyncSnapshot(record); });
  return true;
}

void KoloQtQuickApp::armStartupConfirmation(QObject* root) {
  auto* window = qobject_cast<QQuickWindow*>(root);
  if (!window || !updates_.startupConfirmationPending() || !updates_.confirmationError().isEmpty()) return;
  // frameSwapped comes from the render thread; the check runs on the GUI thread.
  startupConfirmation_ = connect(
      window, &QQuickWindow::frameSwapped, this, [this, root] { tryStartupConfirmation(root); },
      Qt::QueuedConnection);
}

void KoloQtQuickApp::tryStartupConfirmation(QObject* root) {
  auto* window = qobject_cast<QQuickWindow*>(root);
  if (window && window->isExposed() && operatorState_.updateBlockReason().isEmpty())
    updates_.confirmHealthyStartup();
  if (!(updates_.startupConfirmationPending() && updates_.confirmationError().isEmpty()))
    QObject::disconnect(startupConfirmation_);
}

bool KoloQtQuickApp::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (auto* window = qobject_cast<QQuickWindow*>(watched)) framePacing_.attachWindow(window);
      break;
    case QEvent::Expose:
      if (auto* window = qobject_cast<QQuickWindow*>(watched)) framePacing_.updateWindowExposure(window);
      break;
    case QEvent::Quit:
      if (watched == qApp) {
        if (QObject* root = rootObject()) {
          if (quitApproved_)
            finishQuit();
          else
            QMetaObject::invokeMethod(root, "requestQuit", Qt::QueuedConnection);
          event->accept();
          return true;
        }
      }
      break;
    case QEvent::ApplicationActivate:
    case QEvent::ApplicationStateChange:
      if (watched == qApp && (event->type() == QEvent::ApplicationActivate ||
                              QGuiApplication::applicationState() == Qt::ApplicationActive)) {
        if (QObject* root = rootObject())
          QMetaObject::invokeMethod(root, "bringKoloForward", Qt::QueuedConnection);
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void KoloQtQuickApp::finishQuit() {
  if (!quitApproved_) updates_.cancelInstallation();
  performanceSync_.stop();
  operatorState_.shutdown();
  QCoreApplication::exit(0);
}

void KoloQtQuickApp::updatePlaybackActivity() {
  framePacing_.setPlaybackActive(playbackCountsAsPlaying(operatorState_.playbackStatus(),
                                                  operatorState_.fillerDeckAStatus(),
                                                  operatorState_.fillerDeckBStatus()));
}

}  // namespace kolo::qtquick
