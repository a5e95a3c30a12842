// The settings of the performance snapshot upload, all environment
// variables read afresh when needed.
#pragma once

#include <QString>

// The interval for a KOLO_PERFORMANCE_SYNC_INTERVAL_MS text: at least 60000
// for a whole number above 0, else 900000.
int performanceSyncInterval(const QString& text);

// KOLO_PERFORMANCE_SYNC_TOKEN trimmed, else the UTF-8 text of the regular file
// (at most 64 KiB) named by KOLO_PERFORMANCE_SYNC_TOKEN_FILE, trimmed; empty
// when neither gives one.
QString performanceSyncToken();

// KOLO_PERFORMANCE_SYNC_URL trimmed. There is no built-in service: a default
// host would be a name anyone could register to collect the token.
QString performanceSyncEndpoint();
