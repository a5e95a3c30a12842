#include "startup/shortcut_labels.h"

#include <QKeySequence>

namespace sonmill {
namespace {

QString nativeText(const QKeySequence& sequence) { return sequence.toString(QKeySequence::NativeText); }

}  // namespace

QVariantMap shortcutLabels() {
  return {{"undo", nativeText(QKeySequence::Undo)},
          {"redo", nativeText(QKeySequence::Redo)},
          {"cut", nativeText(QKeySequence::Cut)},
          {"copy", nativeText(QKeySequence::Copy)},
          {"paste", nativeText(QKeySequence::Paste)},
          {"selectAll", nativeText(QKeySequence::SelectAll)},
          {"trim", nativeText(QKeySequence::fromString("Ctrl+T", QKeySequence::NativeText))},
          {"deselect", nativeText(QKeySequence::fromString("Ctrl+Shift+A", QKeySequence::NativeText))},
          {"exportAudio", nativeText(QKeySequence::fromString("Ctrl+Shift+E", QKeySequence::NativeText))}};
}

}  // namespace sonmill
