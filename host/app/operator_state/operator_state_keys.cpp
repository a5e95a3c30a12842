// The operator state's event filter: the start-up profile chooser stays on
// screen, and the function-row learner and action-key aliases see every key
// press before any window does.
#include "operator_state/operator_state.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace kolo::qtquick {
namespace {

// Control taps a running tempo measurement; Space, Return and Enter tap an
// armed effect pattern; Escape ends either. Repeats never tap.
bool takeEffectTapKey(KoloQtQuickOperatorState& state, QKeyEvent& press) {
  if (press.isAutoRepeat()) return false;
  const int key = press.key();
  if (state.effectsTapOverrideActive() && (key == Qt::Key_Control || key == Qt::Key_Escape)) {
    if (key == Qt::Key_Control)
      state.tapEffectsTempo();
    else
      state.resetEffectsTapTempo();
    press.accept();
    return true;
  }
  if (state.armedEffectPattern().isEmpty()) return false;
  if (key == Qt::Key_Escape) {
    state.clearEffectPattern();
  } else if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
    state.tapArmedEffectPattern();
  } else {
    return false;
  }
  press.accept();
  return true;
}

}  // namespace

bool KoloQtQuickOperatorState::eventFilter(QObject* watched, QEvent* event) {
  if (keepProfileChooserOpen(watched, event)) return true;
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto& press = static_cast<QKeyEvent&>(*event);
  if (profiles_.startupProfileSelectionRequired && press.key() == Qt::Key_Escape && !press.isAutoRepeat()) {
    press.accept();
    if (QWindow* modal = QGuiApplication::modalWindow()) {
      modal->raise();
      modal->requestActivate();
    }
    return true;
  }
  // The filter sits on the application and on windows, so one press can pass
  // twice: whatever changes state consumes it at its first pass.
  if (recordActionKeyLearningPress(press) || translateActionKeyAlias(press)) return true;
  if (takeEffectTapKey(*this, press)) return true;
  return QObject::eventFilter(watched, event);
}

bool KoloQtQuickOperatorState::keepProfileChooserOpen(QObject* watched, QEvent* event) {
  if (!profiles_.startupProfileSelectionRequired) return false;
  auto* window = qobject_cast<QWindow*>(watched);
  if (!window || window->objectName() != QLatin1String("profileLoginPanel")) return false;
  if (event->type() == QEvent::Close) {
    event->ignore();
    window->raise();
    window->requestActivate();
    return true;
  }
  if (event->type() == QEvent::Hide) {
    QTimer::singleShot(0, window, [window] {
      window->show();
      window->raise();
      window->requestActivate();
    });
    return true;
  }
  return false;
}

bool KoloQtQuickOperatorState::recordActionKeyLearningPress(const QKeyEvent& event) {
  const ActionKeyOutcome outcome = actionKeys_.handleLearningPress(event.key(), event.modifiers(), event.isAutoRepeat());
  applyActionKeyOutcome(outcome);
  return outcome.taken;
}

bool KoloQtQuickOperatorState::translateActionKeyAlias(const QKeyEvent& event) {
  const ActionKeyOutcome outcome =
      actionKeys_.handleActionKeyPress(event.key(), event.modifiers(), event.isAutoRepeat(), settings_.hotkeys);
  applyActionKeyOutcome(outcome);
  return outcome.taken;
}

void KoloQtQuickOperatorState::applyActionKeyOutcome(const ActionKeyOutcome& outcome) {
  settings_.actionKeyAliases = actionKeys_.storedAliases();
  if (!outcome.status.isEmpty()) status_.status = outcome.status;
  if (outcome.save) persistSettingsNow();
  if (outcome.hotkeysChanged) {
    rebuildHotkeyRows();
    emit hotkeysChanged();
  }
  if (outcome.calibrationChanged) emit actionKeyCalibrationChanged();
  if (outcome.learningChanged) emit actionKeyLearningChanged();
  if (!outcome.activatedActionId.isEmpty()) emit actionKeyAliasActivated(outcome.activatedActionId);
  if (!outcome.status.isEmpty() || outcome.hotkeysChanged || outcome.calibrationChanged || outcome.learningChanged) {
    emit changed();
  }
}

void KoloQtQuickOperatorState::startActionKeyLearning() { applyActionKeyOutcome(actionKeys_.startLearning()); }

void KoloQtQuickOperatorState::cancelActionKeyLearning() { applyActionKeyOutcome(actionKeys_.cancelLearning()); }

void KoloQtQuickOperatorState::assignActionKeyAlias(const QString& functionKey, bool remember) {
  applyActionKeyOutcome(actionKeys_.assignAlias(functionKey, remember));
}

void KoloQtQuickOperatorState::dismissActionKeyCalibration() {
  applyActionKeyOutcome(actionKeys_.dismissCalibration());
}

void KoloQtQuickOperatorState::clearActionKeyAliases() { applyActionKeyOutcome(actionKeys_.clearAliases()); }

}  // namespace kolo::qtquick
