// The operator state's action-key tables with function-row learning and the
// calibration of newly pressed keys. Plain state: each operation returns what
// the operator state must then do (status, save, signals).
#pragma once

#include "settings/action_keys.h"
#include "settings/shortcut_table.h"

#include <QSet>
#include <QString>

namespace kolo::qtquick {

struct ActionKeyOutcome {
  bool taken = false;  // the key press goes no further
  QString status;      // shown when not empty
  bool save = false;   // save the settings at once
  bool hotkeysChanged = false;
  bool calibrationChanged = false;
  bool learningChanged = false;
  QString activatedActionId;  // for actionKeyAliasActivated
};

class ActionKeyState {
 public:
  const ActionKeyAliasTable& storedAliases() const { return stored_; }
  const ActionKeyAliasTable& temporaryAliases() const { return temporary_; }
  void setStoredAliases(const ActionKeyAliasTable& aliases) { stored_ = aliases; }

  int aliasCount() const;
  const QString& pendingKey() const { return pendingKey_; }
  const QString& pendingLabel() const { return pendingLabel_; }
  bool calibrationVisible() const { return !pendingKey_.isEmpty(); }
  int learningPosition() const { return learningPosition_; }
  QString learningTarget() const;
  QString learningProgress() const;

  ActionKeyOutcome startLearning();
  ActionKeyOutcome cancelLearning();
  ActionKeyOutcome assignAlias(const QString& functionKey, bool remember);
  ActionKeyOutcome dismissCalibration();
  ActionKeyOutcome clearAliases();
  // The alias and learning half of resetting every shortcut.
  ActionKeyOutcome resetAll();

  // Offered every key press first; handles presses only while learning.
  ActionKeyOutcome handleLearningPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
  // Offered the presses learning did not take.
  ActionKeyOutcome handleActionKeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                                        const HotkeyTable& hotkeys);

 private:
  bool learning() const { return learningPosition_ >= 0; }
  ActionKeyOutcome advanceLearning();

  ActionKeyAliasTable stored_;
  ActionKeyAliasTable temporary_;
  QSet<QString> knownKeys_;
  QString pendingKey_;
  QString pendingLabel_;
  int learningPosition_ = -1;
};

// A pressed key with its modifiers in portable text.
QString pressedKeyText(int key, Qt::KeyboardModifiers modifiers);

}  // namespace kolo::qtquick
