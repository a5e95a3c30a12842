#pragma once
// The host's one application object: it owns what the operator window binds
// to, the engine that shows it, and turns every quit request into the
// window's own confirmation.
#include <QObject>
#include <QQmlApplicationEngine>

#include "frame_pacing/frame_pacing.h"
#include "layout/layout_model.h"
#include "operator_state/operator_state.h"
#include "performance_sync/performance_sync_controller.h"
#include "updates/update_controller.h"

class KoloCdgImageProvider;

namespace kolo::qtquick {

class KoloQtQuickApp : public QObject {
  Q_OBJECT

 public:
  KoloQtQuickApp();
  ~KoloQtQuickApp() override;

  // Loads the operator window and wires quit, updates, pacing and sync.
  // False when the window yields no root object; nothing is wired then.
  bool load();

  KoloQtQuickOperatorState* operatorState() { return &operatorState_; }
  KoloUpdateController* updates() { return &updates_; }
  QObject* rootObject() const;
  QQmlApplicationEngine* engine() { return &engine_; }
  KoloCdgImageProvider* cdgImageProvider() const { return cdgProvider_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void finishQuit();

 public:
  void updatePlaybackActivity();

 private:
  void armStartupConfirmation(QObject* root);
  void tryStartupConfirmation(QObject* root);

  QMetaObject::Connection startupConfirmation_;
  bool quitApproved_ = false;
  KoloQtQuickLayoutModel layout_;
  KoloQtQuickOperatorState operatorState_;
  KoloPerformanceSyncController performanceSync_;
  KoloUpdateController updates_;
  KoloFramePacing framePacing_;
  QQmlApplicationEngine engine_;
  KoloCdgImageProvider* cdgProvider_ = nullptr;  // owned by the engine
};

// True when any of the three players counts as playing for frame pacing.
bool playbackCountsAsPlaying(const QString& playbackStatus, const QString& deckAStatus,
                             const QString& deckBStatus);

}  // namespace kolo::qtquick
