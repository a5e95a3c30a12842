// Runs kolo_indexer and adopts the generations it publishes. Stand-in: the
// signals, the saved-generation load, pruning and the child stop the operator
// state relies on; rebuild runs come with the song library.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

namespace kolo::qtquick {

class KoloSongIndexController : public QObject {
  Q_OBJECT

 public:
  explicit KoloSongIndexController(QObject* parent = nullptr);
  ~KoloSongIndexController() override;

  QString indexRoot() const { return indexRoot_; }
  // Empty while no generation was adopted.
  QString currentGenerationPath() const;
  // Adopts the saved current generation of `indexRoot` without running the
  // indexer; emits `updated` and returns true when there is one.
  bool loadCurrentGeneration(const QString& indexRoot);
  // Removes superseded generations; safe on worker threads.
  static bool pruneGenerations(const QString& indexRoot);
  // Stops the indexer child, killing it when it does not stop in time.
  void stopProcess();

 signals:
  void progress(int percent, qulonglong processed, qulonglong total, const QString& status);
  void updated(const QString& status);
  void unavailable(const QString& status);

 private:
  QProcess process_;
  QString indexRoot_;
  QString generationName_;
};

}  // namespace kolo::qtquick
