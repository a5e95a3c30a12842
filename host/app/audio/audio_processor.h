// One processed audio route (karaoke, music deck A or B) with its own output
// worker thread. Stand-in: the thread's start and join, the signals and the
// meter levels the operator state reads; processing comes with playback.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

namespace kolo::qtquick {

class KoloQtQuickAudioProcessor : public QObject {
  Q_OBJECT

 public:
  explicit KoloQtQuickAudioProcessor(QObject* parent = nullptr);
  ~KoloQtQuickAudioProcessor() override;

  QList<double> meterLevels() const { return meterLevels_; }
  bool workerRunning() const { return audioThread_.isRunning(); }

 signals:
  void routeError(const QString& message);
  void meterLevelsChanged();

 private:
  QThread audioThread_;
  QList<double> meterLevels_;
};

}  // namespace kolo::qtquick
