// The recording-bundle session. Not built yet: it holds the frame provider
// it will draw CD+G frames into.
#pragma once

#include <QObject>

class CdgFrameProvider;

class BundleSession : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool busy READ busy CONSTANT)

 public:
  explicit BundleSession(CdgFrameProvider* frames, QObject* parent = nullptr);

  bool busy() const { return false; }

 private:
  CdgFrameProvider* frames_;
};
