// The rows the operator window shows for the hotkey table, and the rule for
// editing one action's sequence.
#pragma once

#include "settings/shortcut_table.h"

#include <QVariantList>

namespace kolo::qtquick {

// One {"id", "title", "scope", "detail", "sequence"} map per action, in table order.
QVariantList buildHotkeyRows(const HotkeyTable& table);
// One {"key", "label", "title", "id"} map per action on F1..F12, by key number.
QVariantList buildFunctionKeyHotbarRows(const HotkeyTable& table);

struct HotkeyEdit {
  enum class Outcome { Ignored, Refused, Unchanged, Changed };
  Outcome outcome = Outcome::Ignored;
  QString sequence;  // what the action holds after a change
  QString status;    // shown for a refusal or a change
};

// setHotkeySequence's rule: an unknown id is ignored; the text is trimmed,
// parsed and refused when invalid, reserved for Quit or held by another action.
HotkeyEdit editHotkeySequence(const HotkeyTable& table, const QString& actionId, const QString& text);

}  // namespace kolo::qtquick
