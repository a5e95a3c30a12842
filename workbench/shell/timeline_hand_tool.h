// Holding Space in the Audio workspace turns the waveform into a hand that
// pans. An application-wide event filter, so the hold ends even when the
// release is delivered elsewhere.
#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

class TimelineHandTool : public QObject {
  Q_OBJECT

 public:
  TimelineHandTool(QQuickWindow* window, QObject* parent);
  ~TimelineHandTool() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setHeld(bool held);
  bool applies() const;

  QPointer<QQuickWindow> window_;
};
