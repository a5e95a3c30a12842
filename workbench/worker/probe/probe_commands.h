// The probe's commands over several files; each prints its JSON and returns
// the exit code.
#pragma once

#include <QStringList>

int runBatchProbe(const QStringList& arguments);
int runRenameProbe(const QStringList& arguments);
