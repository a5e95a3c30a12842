// The capability report: the running program, its command line, its
// diagnostics switches and the hardware, as indented JSON in the logs folder.
#pragma once

#include <QString>

// The session logs folder, created; when that cannot be, "logs" in this
// user's "Kolo-<uid>" of the temporary folder (never a link or another
// user's folder). Empty when neither can be used.
QString reportLogsFolder();

// Writes "kolo-<kind>-<UTC yyyyMMdd-HHmmss-zzz>.json" atomically (0600) and
// returns its path, or empty text when it was not written.
QString writeCapabilityReport(const QString& kind, const QString& reason, quint32 faultCode);
