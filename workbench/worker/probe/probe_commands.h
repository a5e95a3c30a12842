// The probe's commands over several files; each prints its JSON and returns
// the exit code.
#pragma once

#include <QStringList>

int runBatchProbe(const QStringList& arguments);
int runRenameProbe(const QStringList& arguments);
// structure, mp4-plan and mp4-copy: see structure_probe.cpp.
int runStructureProbe(const QString& command, const QStringList& arguments);
