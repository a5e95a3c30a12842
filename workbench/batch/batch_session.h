// The batch metadata session over the document's file list: the multi-file
// selection, the review on trial copies and the apply of the ready files.
#pragma once

#include "worker/batch_jobs.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class AudioDocument;

class BatchSession : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList selectedPaths READ selectedPaths NOTIFY selectionChanged)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool reviewed READ reviewed NOTIFY changed)
  Q_PROPERTY(int readyCount READ readyCount NOTIFY changed)
  Q_PROPERTY(bool confirmationPending READ confirmationPending NOTIFY changed)

 public:
  explicit BatchSession(AudioDocument& document);
  ~BatchSession() override;

  QStringList selectedPaths() const { return selectedPaths_; }
  QVariantList rows() const;
  QString status() const { return status_; }
  bool busy() const { return busy_; }
  bool reviewed() const { return reviewed_; }
  int readyCount() const;
  bool confirmationPending() const { return confirmationPending_; }
  int anchor() const { return anchor_; }
  const QList<sonmill::BatchItem>& items() const { return items_; }

  Q_INVOKABLE void select(int index, bool toggle = false, bool range = false);
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void invalidate();
  Q_INVOKABLE void review(bool allLoaded, const QVariantMap& operations);
  Q_INVOKABLE void requestApply();
  Q_INVOKABLE void confirmApply();
  Q_INVOKABLE void cancelConfirmation();
  Q_INVOKABLE void cancel();

  void remapPaths(const QVariantMap& renames);

 signals:
  void changed();
  void selectionChanged();
  void operationFinished(const QString& kind, bool succeeded);

 private:
  bool idle() const;
  bool applyAllowed() const;
  QStringList loadedPaths() const;
  void onFilesChanged();
  void onFieldsChanged();
  void startJob(const QString& kind);
  void finishJob(const QString& kind);

  AudioDocument& document_;
  QFutureWatcher<sonmill::BatchResult> watcher_;
  sonmill::CancelFlagRef cancelFlag_;
  QList<sonmill::BatchItem> items_;
  sonmill::WriteOptions options_;
  QStringList selectedPaths_;
  QString status_;
  int anchor_ = -1;
  bool busy_ = false;
  bool reviewed_ = false;
  bool confirmationPending_ = false;
};
