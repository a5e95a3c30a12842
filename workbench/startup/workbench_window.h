// The objects of a window run, created in start-up order and destroyed in
// the reverse: the hand tool and the engine go before the document and its
// companions, which outlive every QML object that refers to them.
#pragma once

#include "batch/batch_session.h"
#include "bundle/bundle_session.h"
#include "document/audio_document.h"
#include "editor/audio_editor.h"
#include "rename/rename_session.h"
#include "shell/timeline_hand_tool.h"
#include "vault/session_vault_window.h"

#include <QQmlApplicationEngine>
#include <QVariantMap>

#include <memory>

class QGuiApplication;
class QQuickWindow;

namespace sonmill {

inline constexpr char kMainUrl[] = "qrc:/qt/qml/KoloSonmill/Main.qml";

class WorkbenchWindow {
 public:
  explicit WorkbenchWindow(bool reportMode, DocumentEngines engines = sonmillEngines());

  // Loads Main with its initial properties; null unless the first root
  // object is a Quick window.
  QQuickWindow* load();
  // After load: the hand tool watches the window and sees every event.
  void installHandTool(QGuiApplication& app);
  // Hands the files to the window's requestPaths on the first pass of the
  // event loop, while the document exists.
  void scheduleFileHandOver(const QStringList& positional);

  AudioDocument& document() { return *document_; }
  BatchSession& batch() { return *batch_; }
  RenameSession& rename() { return *rename_; }
  BundleSession& bundle() { return *bundle_; }
  QQuickWindow* window() const { return window_; }

 private:
  bool reportMode_;
  std::unique_ptr<AudioDocument> document_;
  std::unique_ptr<AudioEditor> editor_;
  std::unique_ptr<BatchSession> batch_;
  std::unique_ptr<RenameSession> rename_;
  std::unique_ptr<BundleSession> bundle_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
  QVariantMap shortcutLabels_;
  std::unique_ptr<kolo::qtquick::SessionVaultWindow> vault_;
  std::unique_ptr<TimelineHandTool> handTool_;
  QQuickWindow* window_ = nullptr;
};

}  // namespace sonmill
