#pragma once
// Frame-time sampler of the operator and audience windows. It only samples
// when KOLO_FRAME_PACING_REPORT names a report file; the sampling itself comes
// with the diagnostics, so for now every call is accepted and ignored.
#include <QObject>

class QWindow;

class KoloFramePacing : public QObject {
  Q_OBJECT

 public:
  KoloFramePacing() = default;

  void attachWindow(QWindow* window);
  void updateExposure(QWindow* window);
  void setPlaying(bool playing);
  bool playing() const { return playing_; }
  void writeReport();

 private:
  bool playing_ = false;
};
