// Keyboard shortcuts, the function-key hotbar's visibility and the rows the
// shortcuts dialog and the hotbar show.
#include "operator_state/operator_state.h"

#include "settings/action_keys.h"
#include "settings/hotkey_rows.h"

namespace kolo::qtquick {

// Published only when they differ, so edits and profile loads that change no
// row cost the bindings nothing.
void KoloQtQuickOperatorState::rebuildHotkeyRows() {
  QVariantList rows = buildHotkeyRows(settings_.hotkeys);
  if (rows == hotkeyRows_) return;
  hotkeyRows_ = std::move(rows);
  functionKeyHotbarRows_ = buildFunctionKeyHotbarRows(settings_.hotkeys);
  emit hotkeysChanged();
}

QString KoloQtQuickOperatorState::hotkeySequence(const QString& actionId) const {
  return settings_.hotkeys.value(actionId);
}

void KoloQtQuickOperatorState::setHotkeySequence(const QString& actionId, const QString& sequence) {
  const HotkeyEdit edit = editHotkeySequence(settings_.hotkeys, actionId, sequence);
  switch (edit.outcome) {
    case HotkeyEdit::Outcome::Ignored:
    case HotkeyEdit::Outcome::Unchanged:
      return;
    case HotkeyEdit::Outcome::Refused:
      break;
    case HotkeyEdit::Outcome::Changed:
      settings_.hotkeys.insert(actionId, edit.sequence);
      rebuildHotkeyRows();
      persistSettingsNow();
      break;
  }
  status_.status = edit.status;
  emit changed();
}

void KoloQtQuickOperatorState::resetHotkeySequence(const QString& actionId) {
  const ShortcutAction* action = findShortcutAction(actionId);
  if (!action) return;
  // No conflict check: a reset may share its default with an edited action.
  settings_.hotkeys.insert(actionId, QString::fromLatin1(action->defaultSequence));
  rebuildHotkeyRows();
  persistSettingsNow();
  status_.status = QStringLiteral("Shortcut reset");
  emit changed();
}

void KoloQtQuickOperatorState::resetAllHotkeys() {
  settings_.hotkeys = defaultHotkeyTable();
  applyActionKeyOutcome(actionKeys_.resetAll());
}

QStringList KoloQtQuickOperatorState::shortcutSequences(const QVariant& sequences, bool aliasesOnly) const {
  return kolo::qtquick::shortcutSequences(sequences, aliasesOnly, actionKeys_.storedAliases(),
                                          actionKeys_.temporaryAliases());
}

QStringList KoloQtQuickOperatorState::functionKeyCalibrationChoices() const {
  QStringList choices;
  for (int number = 1; number <= 12; ++number) choices.append(QStringLiteral("F%1").arg(number));
  return choices;
}

void KoloQtQuickOperatorState::setFunctionKeyHotbarVisible(bool visible) {
  if (visible == functionKeyHotbarVisible_) return;
  functionKeyHotbarVisible_ = visible;
  emit changed();
}

void KoloQtQuickOperatorState::setFunctionKeyHotbarVisibleAtStartup(bool visible) {
  if (visible == settings_.layout.functionKeyHotbarVisibleAtStartup) return;
  settings_.layout.functionKeyHotbarVisibleAtStartup = visible;
  functionKeyHotbarVisible_ = visible;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::toggleFunctionKeyHotbar() {
  functionKeyHotbarVisible_ = !functionKeyHotbarVisible_;
  emit changed();
}

}  // namespace kolo::qtquick
