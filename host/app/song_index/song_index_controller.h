// Runs kolo_indexer as a child, follows its output and keeps track of the
// index generation on disk that is current.
#pragma once

#include "indexer_output/indexer_output.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

class KoloSongIndexController : public QObject {
  Q_OBJECT

 public:
  explicit KoloSongIndexController(QObject* parent = nullptr);
  ~KoloSongIndexController() override;

  // Starts a rebuild over `mediaRoots` into `indexRoot`; the outcome shows in
  // isRunning, statusText and the signals.
  void start(const QStringList& mediaRoots, const QString& indexRoot);
  // Stops a running child; blocks for up to 6 s and emits nothing.
  void stopProcess();
  bool isRunning() const { return process_.state() != QProcess::NotRunning; }
  QString statusText() const { return status_; }
  QString indexRoot() const { return indexRoot_; }
  // Empty while no generation was adopted.
  QString currentGenerationPath() const;
  // Adopts the saved current generation of `indexRoot` without running the
  // indexer; emits `updated` and returns true when there is one.
  bool loadCurrentGeneration(const QString& indexRoot);

  // Removes superseded generations; safe on worker threads.
  static bool pruneGenerations(const QString& indexRoot);
  // The valid pointer text of a "current.txt", or empty.
  static QString readGenerationPointer(const QString& filePath);
  // Whether the generation was written under the current member limits.
  static bool isManifestCompatible(const QString& generationFolder);
  // The pointed generation folder holding "keys.fst" and "tracks.tsv", or empty.
  static QString currentGenerationDirectory(const QString& indexRoot);
  // KOLO_INDEXER_BIN when it names an executable file, else the indexer
  // beside the host executable; empty when there is none.
  static QString resolveIndexerProgram();

 signals:
  void progress(int percent, qulonglong processed, qulonglong total, const QString& status);
  void updated(const QString& status);
  void unavailable(const QString& status);

 private:
  void readStandardOutput();
  void handleLine(const std::string& line);
  void adoptUpdatedGeneration();
  void reportUnavailable(const QString& status);
  void onStarted();
  void onError(QProcess::ProcessError error);
  void onFinished(int exitCode, QProcess::ExitStatus exitStatus);

  QProcess process_;
  QStringList mediaRoots_;
  QString indexRoot_;
  QString generationName_;
  QString status_;
  indexer_output::LineAssembler output_;
  int highestTracedPercent_ = -1;
  bool updateSeen_ = false;
  bool rereadScheduled_ = false;
};

}  // namespace kolo::qtquick
