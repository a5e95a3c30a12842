// The environment and settings identity a run gets from its command line. Each
// runs before anything resolves a standard location or opens QSettings.
#pragma once

#include "startup/host_options.h"

#include <QString>

namespace kolo::qtquick {

// The remote-scope variables in argument order, then the trace-copy variables.
void applyOptionEnvironment(const HostOptions& options);

// Isolates a self-check run: its variables, a fresh (or kept) settings root
// beside its report, the application name "Kolo Karaoke UI Smoke", INI
// settings in that root and Qt's own text renderer. Does nothing for other
// runs. False with one sentence in `error` when the settings root is refused
// or cannot be made; the caller writes it to stderr and exits with 2.
bool prepareSelfCheckRun(const HostOptions& options, QString* error);

// Deletes an earlier run's settings root without following links. Refuses a
// link, a non-folder and a folder of another user (it may lie in a shared
// temporary folder); nothing there is fine.
bool removeSelfCheckSettingsRoot(const QString& root, QString* error);

// One "--manual-update-test=" folder: made 0700, its own INI settings and the
// test's variables. False when the folder is unusable (exit 2, no message).
bool prepareManualUpdateTest(const QString& folder);

}  // namespace kolo::qtquick
