#pragma once
// Runs the built kolo_karaoke in a child with its own home and data root.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

struct HostRun {
  int exitCode = -1;
  bool crashed = false;
  QByteArray out;
  QByteArray err;
};

class HostSandbox {
 public:
  HostSandbox();

  QString root() const { return dir_.path(); }
  QString dataRoot() const { return dir_.path() + "/data"; }
  QProcessEnvironment environment() const;
  // Runs to the end (at most `timeoutMs`) with an isolated data root.
  HostRun run(const QStringList& arguments, int timeoutMs = 30000) const;

 private:
  QTemporaryDir dir_;
};
