// The one way the workbench finds and runs ffmpeg and ffprobe: looked up on
// the absolute entries of PATH only, started without a shell, supervised in
// short slices and killed on any bound.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sonmill {

// The absolute path of `name` in an absolute PATH entry; empty when none
// holds it. Empty and relative entries are skipped: they name the current folder.
QString findInspectionTool(const QString& name);

struct ToolBounds {
  int startMs = 2000;
  int sliceMs = 50;
  qint64 timeLimitMs = 10000;
  qint64 outputCap = 65536;
  qint64 errorCap = 8192;
  int killWaitMs = 2000;
};

struct ToolRun {
  bool started = false;
  bool bounded = false;    // killed: cancelled, too slow or too much output
  bool cancelled = false;  // the bound was the cancel flag
  bool normalExit = false;
  int exitCode = -1;
  QByteArray output;
  QByteArray error;

  bool succeeded() const { return started && !bounded && normalExit && exitCode == 0; }
};

ToolRun runInspectionTool(const QString& program, const QStringList& arguments, const ToolBounds& bounds,
                          const CancelFlagRef& cancel);

}  // namespace sonmill
