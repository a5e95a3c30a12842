#include "settings/action_keys.h"

#include "settings/shortcut_table.h"

#include <QKeySequence>
#include <QUrl>

#include <array>

namespace kolo::qtquick {
namespace {

const QString aliasGroup = QStringLiteral("actionKeyAliases");

const QStringList& actionKeyNames() {
  static const QStringList names{
      QStringLiteral("Volume Down"), QStringLiteral("Volume Mute"), QStringLiteral("Volume Up"),
      QStringLiteral("Media Play"), QStringLiteral("Media Stop"), QStringLiteral("Media Previous"),
      QStringLiteral("Media Next"), QStringLiteral("Media Record"), QStringLiteral("Media Pause"),
      QStringLiteral("Toggle Media Play/Pause"), QStringLiteral("Launch Mail"), QStringLiteral("Launch Media"),
      QStringLiteral("Launch (0)"), QStringLiteral("Launch (1)"), QStringLiteral("Launch (2)"),
      QStringLiteral("Launch (3)"), QStringLiteral("Launch (4)"), QStringLiteral("Launch (5)"),
      QStringLiteral("Launch (6)"), QStringLiteral("Launch (7)"), QStringLiteral("Launch (8)"),
      QStringLiteral("Launch (9)"), QStringLiteral("Launch (A)"), QStringLiteral("Launch (B)"),
      QStringLiteral("Launch (C)"), QStringLiteral("Launch (D)"), QStringLiteral("Launch (E)"),
      QStringLiteral("Launch (F)"), QStringLiteral("Launch (G)"), QStringLiteral("Launch (H)"),
      QStringLiteral("Monitor Brightness Up"), QStringLiteral("Monitor Brightness Down"),
      QStringLiteral("Keyboard Light On/Off"), QStringLiteral("Keyboard Brightness Up"),
      QStringLiteral("Keyboard Brightness Down"), QStringLiteral("Display"), QStringLiteral("Bluetooth"),
      QStringLiteral("WLAN"),
      QStringLiteral("Wireless"), QStringLiteral("Touchpad Toggle"), QStringLiteral("Touchpad On"),
      QStringLiteral("Touchpad Off")};
  return names;
}

struct KeyRange {
  int first;
  int last;
};

// Qt key codes of the action keys, the keyboard light (0x010000b4) left out.
constexpr std::array<KeyRange, 7> learnableRanges{{{0x01000070, 0x01000072},
                                                   {0x01000080, 0x01000086},
                                                   {0x010000a0, 0x010000b3},
                                                   {0x010000b5, 0x010000b6},
                                                   {0x010000d1, 0x010000d1},
                                                   {0x010000ff, 0x01000100},
                                                   {0x0100010e, 0x01000112}}};

// Appends `text` once, skipping empty texts.
void appendOnce(QStringList& list, const QString& text) {
  if (!text.isEmpty() && !list.contains(text)) list.append(text);
}

void appendExpanded(QStringList& out, const QVariant& sequences, bool aliasesOnly,
                    const ActionKeyAliasTable& storedAliases, const ActionKeyAliasTable& temporaryAliases) {
  const int type = sequences.metaType().id();
  if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
    for (const QVariant& element : sequences.toList()) {
      appendExpanded(out, element, aliasesOnly, storedAliases, temporaryAliases);
    }
    return;
  }
  QList<QKeySequence> expanded;
  if (type == QMetaType::Int || type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::UInt) {
    expanded = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(sequences.toInt()));
  } else if (type == QMetaType::QKeySequence) {
    expanded = {sequences.value<QKeySequence>()};
  } else {
    expanded = {QKeySequence::fromString(sequences.toString(), QKeySequence::PortableText)};
  }
  for (const QKeySequence& sequence : expanded) {
    const QString text = sequence.toString(QKeySequence::PortableText);
    if (text.isEmpty()) continue;
    if (!aliasesOnly) appendOnce(out, text);
    for (auto alias = storedAliases.cbegin(); alias != storedAliases.cend(); ++alias) {
      if (alias.value() == text) appendOnce(out, alias.key());
    }
    for (auto alias = temporaryAliases.cbegin(); alias != temporaryAliases.cend(); ++alias) {
      if (alias.value() == text) appendOnce(out, alias.key());
    }
  }
}

}  // namespace

bool isActionKeyName(const QString& name) { return actionKeyNames().contains(name); }

bool isLearnableActionKey(int qtKey) {
  for (const KeyRange& range : learnableRanges) {
    if (qtKey >= range.first && qtKey <= range.last) return true;
  }
  return false;
}

QString actionKeyLabel(const QString& name) {
  static const QMap<QString, QString> labels{
      {QStringLiteral("Toggle Media Play/Pause"), QStringLiteral("Media Play/Pause")},
      {QStringLiteral("Monitor Brightness Up"), QStringLiteral("Brightness Up")},
      {QStringLiteral("Monitor Brightness Down"), QStringLiteral("Brightness Down")},
      {QStringLiteral("Keyboard Light On/Off"), QStringLiteral("Keyboard Light")},
      {QStringLiteral("Display"), QStringLiteral("Display Switch")},
      {QStringLiteral("WLAN"), QStringLiteral("Wi-Fi")},
      // The toolkit writes the Wi-Fi key "Wireless".
      {QStringLiteral("Wireless"), QStringLiteral("Wi-Fi")}};
  return labels.value(name, name);
}

std::optional<ActionKeyAlias> validActionKeyAlias(const QString& name, const QString& functionKey) {
  ActionKeyAlias alias{name.trimmed(), functionKey.trimmed().toUpper()};
  if (!isActionKeyName(alias.name) || normalizeKeySequenceText(alias.name).isEmpty() ||
      !isFunctionKeyText(alias.functionKey)) {
    return std::nullopt;
  }
  return alias;
}

QString actionKeyAliasChildKey(const QString& name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); }

ActionKeyAliasTable readActionKeyAliases(QSettings& store) {
  ActionKeyAliasTable table;
  store.beginGroup(aliasGroup);
  for (const QString& childKey : store.childKeys()) {
    const QString name = QUrl::fromPercentEncoding(childKey.toUtf8());
    if (const auto alias = validActionKeyAlias(name, store.value(childKey).toString())) {
      table.insert(alias->name, alias->functionKey);
    }
  }
  store.endGroup();
  return table;
}

void writeActionKeyAliases(QSettings& store, const ActionKeyAliasTable& table) {
  QMap<QString, QString> wanted;
  for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
    if (const auto alias = validActionKeyAlias(entry.key(), entry.value())) {
      wanted.insert(actionKeyAliasChildKey(alias->name), alias->functionKey);
    }
  }
  // Removing and rewriting an equal group would still rewrite the file.
  store.beginGroup(aliasGroup);
  QMap<QString, QString> stored;
  bool storedAsWritten = store.childGroups().isEmpty();
  for (const QString& childKey : store.childKeys()) {
    const QVariant value = store.value(childKey);
    storedAsWritten = storedAsWritten && value.metaType().id() == QMetaType::QString;
    stored.insert(childKey, value.toString());
  }
  store.endGroup();
  if (storedAsWritten && stored == wanted) return;
  store.remove(aliasGroup);
  store.beginGroup(aliasGroup);
  for (auto alias = wanted.cbegin(); alias != wanted.cend(); ++alias) store.setValue(alias.key(), alias.value());
  store.endGroup();
}

QStringList shortcutSequences(const QVariant& sequences, bool aliasesOnly, const ActionKeyAliasTable& storedAliases,
                              const ActionKeyAliasTable& temporaryAliases) {
  QStringList out;
  appendExpanded(out, sequences, aliasesOnly, storedAliases, temporaryAliases);
  return out;
}

}  // namespace kolo::qtquick
