#include "key_text/standard_key_text.h"

#include <QKeySequence>
#include <QQmlEngine>

namespace kolo::qtquick {

QString standardKeyText(int standardKey) {
  if (standardKey <= QKeySequence::UnknownKey || standardKey > QKeySequence::Cancel) return {};
  const QList<QKeySequence> bindings =
      QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standardKey));
  return bindings.isEmpty() ? QString() : bindings.first().toString(QKeySequence::NativeText);
}

void registerStandardKeyText() {
  static const int type = qmlRegisterSingletonType<StandardKeyText>(
      "Kolo.Keys", 1, 0, "StandardKeyText",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new StandardKeyText; });
  Q_UNUSED(type);
}

}  // namespace kolo::qtquick
