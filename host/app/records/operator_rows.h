#pragma once
// Variant-map rows the operator window lists: the F-key hotbar and the file
// editor folder; and the equaliser route test of the music decks.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::records {

// Only "F1" to "F12" (no modifier) get a hotbar row.
bool isHotbarSequence(const QString& sequence);

// {"key", "label": "<key> <short label or title>", "title", "id"}.
QVariantMap hotbarRow(const QString& sequence, const QString& shortLabel, const QString& title,
                      const QString& id);

// {"name", "path", "size": IEC size with 2 decimals, "modified": short format}.
QVariantMap fileEditorFolderRow(const QString& name, const QString& absolutePath, qint64 bytes,
                                const QDateTime& modified, const QLocale& locale = QLocale());

// True when any gain's magnitude is at least 0.01 dB.
bool anyGainActive(const QVariantList& gains);

}  // namespace kolo::records
