// A smooth presentation time for lyrics and CD+G from the player's stepped
// position reports ("PresentationClock" in QML).
#pragma once

#include "presentation_clock/presentation_time.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace kolo::qtquick {

class KoloPresentationClock : public QObject {
  Q_OBJECT
  Q_PROPERTY(double sourceTime READ sourceTime NOTIFY sourceTimeChanged)
  Q_PROPERTY(bool advancing READ advancing NOTIFY advancingChanged)

 public:
  explicit KoloPresentationClock(QObject* parent = nullptr);

  double sourceTime() const { return sourceTime_; }
  bool advancing() const { return timeline_.advancing; }

  Q_INVOKABLE void anchor(double position, double rate, bool advancing, double duration);
  Q_INVOKABLE void reset(double position);
  Q_INVOKABLE void sample();

  // Tests drive the clock; milliseconds on any monotonic scale.
  void setMonotonicClock(std::function<double()> now);

 signals:
  void sourceTimeChanged();
  void advancingChanged();

 private:
  double elapsedMs() const;
  void restartTimer();
  void publish(double value);

  PresentationTimeline timeline_;
  double sourceTime_ = 0;
  QElapsedTimer timer_;
  std::function<double()> now_;
  double startedAt_ = 0;
};

}  // namespace kolo::qtquick
