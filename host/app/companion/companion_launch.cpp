#include "companion_launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString companionDisplayName(CompanionProgram program) {
  return program == CompanionProgram::Sonmill ? QStringLiteral("Kolo Sonmill") : QStringLiteral("Kolo Pulse");
}

bool launchCompanionProgram(CompanionProgram program, const CompanionMessage& showMessage) {
  return launchCompanionProgram(program, showMessage, QCoreApplication::applicationDirPath());
}

bool launchCompanionProgram(CompanionProgram program, const CompanionMessage& showMessage, const QString& folder) {
  const QString name = companionDisplayName(program);
  const QFileInfo candidate(QDir(folder).filePath(name));
  bool started = false;
  QString message;
  if (candidate.isFile() && candidate.isExecutable()) {
    started = QProcess::startDetached(candidate.absoluteFilePath(), {}, candidate.absolutePath());
    message = started ? QStringLiteral("Launched %1.") : QStringLiteral("Could not launch %1.");
  } else {
    message = QStringLiteral("%1 is not available. Install the full Kolo package with its companion apps.");
  }
  if (showMessage) showMessage(message.arg(name));
  return started;
}
