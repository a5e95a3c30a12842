// The operator window's keyboard actions: their defaults, how stored
// sequences are normalised and migrated from earlier layouts, and the
// "shortcuts/" keys of the settings store.
#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <span>

namespace kolo::qtquick {

struct ShortcutAction {
  const char* id;
  const char* defaultSequence;
  const char* title;
  const char* scope;
  const char* detail;
  const char* hotbarLabel;  // empty: the title is used
};

// The 45 actions in the order of the shortcut rows.
std::span<const ShortcutAction> shortcutActions();
const ShortcutAction* findShortcutAction(const QString& id);

// Action id to its sequence in portable text; the empty text is no shortcut.
using HotkeyTable = QHash<QString, QString>;
HotkeyTable defaultHotkeyTable();

// The twelve actions whose defaults are F1 to F12, in function-row order.
const QStringList& functionRowActionIds();
bool isFunctionKeyText(const QString& text);

// The portable text of a trimmed sequence text; empty when it is empty or
// does not parse (an unknown key such as "Foo" counts as not parsing).
QString normalizeKeySequenceText(const QString& text);

// The default when the action had an earlier default and `sequence` is
// exactly that, else `sequence`.
QString migrateLegacyShortcut(const QString& actionId, const QString& sequence, const QString& defaultSequence);

// One stored sequence as the load takes it: normalised, an unparseable text
// giving the default, values of earlier layouts replaced, then migrated.
QString loadedShortcutSequence(const QString& actionId, const QString& storedText, const QString& defaultSequence);

HotkeyTable readShortcutSettings(const QSettings& store, const HotkeyTable& defaults);
void writeShortcutSettings(QSettings& store, const HotkeyTable& table);

}  // namespace kolo::qtquick
