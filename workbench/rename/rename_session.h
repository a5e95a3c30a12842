// The file rename session over the document's file list: review, apply after
// an optional confirmation, and undo of the last rename.
#pragma once

#include "worker/rename_jobs.h"

#include <QFutureWatcher>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

class AudioDocument;
class BatchSession;

class RenameSession : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool reviewed READ reviewed NOTIFY changed)
  Q_PROPERTY(int readyCount READ readyCount NOTIFY changed)
  Q_PROPERTY(bool confirmationPending READ confirmationPending NOTIFY changed)
  Q_PROPERTY(bool undoing READ undoing NOTIFY changed)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)

 public:
  RenameSession(AudioDocument& document, BatchSession& batch);
  ~RenameSession() override;

  QVariantList rows() const;
  QString status() const { return status_; }
  bool busy() const { return busy_; }
  bool reviewed() const { return reviewed_; }
  int readyCount() const;
  bool confirmationPending() const { return confirmationPending_; }
  bool undoing() const { return undoing_; }
  bool canUndo() const { return !undoJournal_.isEmpty() && !busy_; }
  const QList<sonmill::RenameItem>& items() const { return items_; }
  const QList<sonmill::RenameItem>& undoJournal() const { return undoJournal_; }

  Q_INVOKABLE void invalidate();
  Q_INVOKABLE void review(int scope, const QVariantMap& rules);
  Q_INVOKABLE void reviewUndo();
  Q_INVOKABLE void requestApply();
  Q_INVOKABLE void confirmApply();
  Q_INVOKABLE void cancelConfirmation();
  Q_INVOKABLE void cancel();

 signals:
  void changed();
  void operationFinished(const QString& kind, bool succeeded);

 private:
  bool startGuard();
  QStringList scopePaths(int scope) const;
  void startJob(const QString& kind);
  void finishJob(const QString& kind);
  void pruneUndoneRenames(const QVariantMap& movedPaths);

  AudioDocument* document_;
  BatchSession* batch_;
  QFutureWatcher<sonmill::RenameResult> watcher_;
  sonmill::CancelFlagRef cancelFlag_;
  QList<sonmill::RenameItem> items_;
  QList<sonmill::RenameItem> undoJournal_;
  QString status_;
  bool busy_ = false;
  bool reviewed_ = false;
  bool confirmationPending_ = false;
  bool undoing_ = false;
};
