#include "settings/hotkey_rows.h"

#include <QKeySequence>
#include <QVariantMap>

#include <algorithm>
#include <vector>

namespace kolo::qtquick {

QVariantList buildHotkeyRows(const HotkeyTable& table) {
  QVariantList rows;
  for (const ShortcutAction& action : shortcutActions()) {
    const QString id = QLatin1String(action.id);
    rows.append(QVariantMap{{QStringLiteral("id"), id},
                            {QStringLiteral("title"), QString::fromUtf8(action.title)},
                            {QStringLiteral("scope"), QString::fromUtf8(action.scope)},
                            {QStringLiteral("detail"), QString::fromUtf8(action.detail)},
                            {QStringLiteral("sequence"), table.value(id)}});
  }
  return rows;
}

QVariantList buildFunctionKeyHotbarRows(const HotkeyTable& table) {
  struct Row {
    int number;
    QVariantMap map;
  };
  std::vector<Row> rows;
  for (const ShortcutAction& action : shortcutActions()) {
    const QString id = QLatin1String(action.id);
    const QString key = table.value(id);
    if (!isFunctionKeyText(key)) continue;
    const QString title = QString::fromUtf8(action.title);
    const QString label = *action.hotbarLabel ? QString::fromUtf8(action.hotbarLabel) : title;
    rows.push_back({key.mid(1).toInt(), QVariantMap{{QStringLiteral("key"), key},
                                                    {QStringLiteral("label"), QStringLiteral("%1 %2").arg(key, label)},
                                                    {QStringLiteral("title"), title},
                                                    {QStringLiteral("id"), id}}});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.number < b.number; });
  QVariantList list;
  for (const Row& row : rows) list.append(row.map);
  return list;
}

HotkeyEdit editHotkeySequence(const HotkeyTable& table, const QString& actionId, const QString& text) {
  HotkeyEdit edit;
  const auto current = table.constFind(actionId);
  if (current == table.cend()) return edit;
  const QString trimmed = text.trimmed();
  QString sequence;
  if (!trimmed.isEmpty()) {
    sequence = normalizeKeySequenceText(trimmed);
    edit.outcome = HotkeyEdit::Outcome::Refused;
    if (sequence.isEmpty()) {
      edit.status = QStringLiteral("Invalid keyboard shortcut");
      return edit;
    }
    if (sequence == QLatin1String("Ctrl+Q") || sequence == QLatin1String("Meta+Q")) {
      edit.status = QStringLiteral("Shortcut is reserved for Quit");
      return edit;
    }
    const QKeySequence wanted = QKeySequence::fromString(sequence, QKeySequence::PortableText);
    for (auto other = table.cbegin(); other != table.cend(); ++other) {
      if (other.key() == actionId || other.value().isEmpty()) continue;
      if (QKeySequence::fromString(other.value(), QKeySequence::PortableText) == wanted) {
        edit.status = QStringLiteral("Shortcut is already assigned");
        return edit;
      }
    }
  }
  edit.sequence = sequence;
  if (current.value() == sequence) {
    edit.outcome = HotkeyEdit::Outcome::Unchanged;
    return edit;
  }
  edit.outcome = HotkeyEdit::Outcome::Changed;
  edit.status = sequence.isEmpty() ? QStringLiteral("Shortcut cleared") : QStringLiteral("Shortcut updated");
  return edit;
}

}  // namespace kolo::qtquick
