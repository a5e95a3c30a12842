#include "shell/timeline_hand_tool.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

TimelineHandTool::TimelineHandTool(QQuickWindow* window, QObject* parent) : QObject(parent), window_(window) {}

TimelineHandTool::~TimelineHandTool() = default;

void TimelineHandTool::setHeld(bool held) {
  if (window_) window_->setProperty("timelinePanHeld", held);
}

bool TimelineHandTool::applies() const {
  if (!window_->property("navigationAllowed").toBool() || window_->property("workspaceIndex").toInt() != 0)
    return false;
  // Space typed into a text field is text, never the hand.
  const QQuickItem* focus = window_->activeFocusItem();
  return !focus || !focus->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}

bool TimelineHandTool::eventFilter(QObject* watched, QEvent* event) {
  if (!window_) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::ApplicationDeactivate || (type == QEvent::FocusOut && watched == window_)) setHeld(false);
  if (watched != window_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Space) return false;

  const bool held = window_->property("timelinePanHeld").toBool();
  if (type == QEvent::KeyRelease && held) {
    if (!key->isAutoRepeat()) setHeld(false);
    return true;
  }
  if (!applies()) return false;
  event->accept();
  if (type == QEvent::KeyPress) setHeld(true);
  return true;
}
