#include "settings/action_key_state.h"

#include <QKeySequence>

namespace kolo::qtquick {
namespace {

constexpr int functionRowLength = 12;

QString functionKeyName(int position) { return QStringLiteral("F%1").arg(position + 1); }

}  // namespace

QString pressedKeyText(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers kept =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return QKeySequence(QKeyCombination(kept, static_cast<Qt::Key>(key))).toString(QKeySequence::PortableText);
}

int ActionKeyState::aliasCount() const {
  int count = static_cast<int>(stored_.size());
  for (auto alias = temporary_.cbegin(); alias != temporary_.cend(); ++alias) {
    if (!stored_.contains(alias.key())) ++count;
  }
  return count;
}

QString ActionKeyState::learningTarget() const { return learning() ? functionKeyName(learningPosition_) : QString(); }

QString ActionKeyState::learningProgress() const {
  return learning() ? QStringLiteral("%1 of 12").arg(learningPosition_ + 1) : QString();
}

ActionKeyOutcome ActionKeyState::startLearning() {
  pendingKey_.clear();
  pendingLabel_.clear();
  learningPosition_ = 0;
  ActionKeyOutcome outcome;
  outcome.status = QStringLiteral("Press F1");
  outcome.calibrationChanged = outcome.learningChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::cancelLearning() {
  ActionKeyOutcome outcome;
  if (!learning()) return outcome;
  learningPosition_ = -1;
  outcome.status = QStringLiteral("Function row learning cancelled");
  outcome.save = outcome.learningChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::assignAlias(const QString& functionKey, bool remember) {
  ActionKeyOutcome outcome;
  const QString key = functionKey.trimmed().toUpper();
  if (pendingKey_.isEmpty()) return outcome;
  if (!isFunctionKeyText(key)) {
    outcome.status = QStringLiteral("Choose a function key from F1 to F12");
    return outcome;
  }
  temporary_.insert(pendingKey_, key);
  if (remember) stored_.insert(pendingKey_, key);
  knownKeys_.insert(pendingKey_);
  outcome.status = QStringLiteral("%1 will act like %2").arg(pendingLabel_, key);
  pendingKey_.clear();
  pendingLabel_.clear();
  outcome.save = outcome.hotkeysChanged = outcome.calibrationChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::dismissCalibration() {
  if (!pendingKey_.isEmpty()) knownKeys_.insert(pendingKey_);
  pendingKey_.clear();
  pendingLabel_.clear();
  ActionKeyOutcome outcome;
  outcome.calibrationChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::clearAliases() {
  ActionKeyOutcome outcome;
  // Dismissed keys count too: clearing is their only way back short of a full reset.
  if (stored_.isEmpty() && temporary_.isEmpty() && knownKeys_.isEmpty()) return outcome;
  stored_.clear();
  temporary_.clear();
  knownKeys_.clear();
  outcome.status = QStringLiteral("Learned action-key overrides cleared");
  outcome.save = outcome.hotkeysChanged = outcome.learningChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::resetAll() {
  stored_.clear();
  temporary_.clear();
  knownKeys_.clear();
  pendingKey_.clear();
  pendingLabel_.clear();
  learningPosition_ = -1;
  ActionKeyOutcome outcome;
  outcome.status = QStringLiteral("All shortcuts reset");
  outcome.save = outcome.hotkeysChanged = outcome.calibrationChanged = outcome.learningChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::advanceLearning() {
  ActionKeyOutcome outcome;
  ++learningPosition_;
  if (learningPosition_ < functionRowLength) {
    outcome.status = QStringLiteral("Press %1").arg(functionKeyName(learningPosition_));
  } else {
    learningPosition_ = -1;
    outcome.status = QStringLiteral("Function row learned");
  }
  outcome.taken = outcome.save = outcome.hotkeysChanged = outcome.learningChanged = true;
  return outcome;
}

ActionKeyOutcome ActionKeyState::handleLearningPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  ActionKeyOutcome outcome;
  const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F12;
  if (!learning() || autoRepeat || (!functionKey && !isLearnableActionKey(key))) return outcome;
  const QString expected = functionKeyName(learningPosition_);
  const QString text = pressedKeyText(key, modifiers);
  if (functionKey) {
    if (text == expected) return advanceLearning();
    outcome.taken = true;
    outcome.status = QStringLiteral("Press %1 to continue learning the function row").arg(expected);
    return outcome;
  }
  if (!text.isEmpty()) {
    stored_.insert(text, expected);
    temporary_.remove(text);
    knownKeys_.insert(text);
  }
  return advanceLearning();
}

ActionKeyOutcome ActionKeyState::handleActionKeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                                                      const HotkeyTable& hotkeys) {
  ActionKeyOutcome outcome;
  if (learning() || autoRepeat || !isLearnableActionKey(key)) return outcome;
  const QString text = pressedKeyText(key, modifiers);
  if (text.isEmpty()) return outcome;
  const QString functionKey = temporary_.value(text, stored_.value(text));
  if (functionKey.isEmpty()) {
    if (knownKeys_.contains(text) || text == pendingKey_) return outcome;
    pendingKey_ = text;
    pendingLabel_ = actionKeyLabel(text);
    outcome.taken = outcome.calibrationChanged = true;
    outcome.status = QStringLiteral("Action key detected");
    return outcome;
  }
  for (const ShortcutAction& action : shortcutActions()) {
    const QString id = QLatin1String(action.id);
    if (hotkeys.value(id) == functionKey) {
      outcome.taken = true;
      outcome.activatedActionId = id;
      return outcome;
    }
  }
  return outcome;
}

}  // namespace kolo::qtquick
