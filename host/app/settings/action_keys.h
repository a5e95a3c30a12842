// Action keys: media and system keys that the operator teaches to act like
// one of F1..F12, their names and labels, the alias tables and their group
// "actionKeyAliases" in the settings store.
#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kolo::qtquick {

// Action-key name (portable key text) to "F1".."F12".
using ActionKeyAliasTable = QMap<QString, QString>;

bool isActionKeyName(const QString& name);
// Keys a press may teach: every action-key code except the keyboard light.
bool isLearnableActionKey(int qtKey);
QString actionKeyLabel(const QString& name);

struct ActionKeyAlias {
  QString name;
  QString functionKey;
};
// The alias trimmed (function key upper-cased) when it is valid: a known
// action-key name that parses as a key sequence, mapped to F1..F12.
std::optional<ActionKeyAlias> validActionKeyAlias(const QString& name, const QString& functionKey);

// The child key of an alias: the UTF-8 name percent-encoded, only letters,
// digits and "-._~" left as they are.
QString actionKeyAliasChildKey(const QString& name);

ActionKeyAliasTable readActionKeyAliases(QSettings& store);
// Replaces the group with the valid aliases of `table`; an equal group is left alone.
void writeActionKeyAliases(QSettings& store, const ActionKeyAliasTable& table);

// The sequences one operator window shortcut binds: `sequences` expanded
// (lists element by element, numbers as Qt standard keys, anything else
// parsed), each followed by the names of the aliases that act like it.
QStringList shortcutSequences(const QVariant& sequences, bool aliasesOnly, const ActionKeyAliasTable& storedAliases,
                              const ActionKeyAliasTable& temporaryAliases);

}  // namespace kolo::qtquick
