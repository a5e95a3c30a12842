// The platform's text of a standard key (Quit, Undo, Close ...), for menus
// that draw their own key column: QML sees a standard key only as a number.
#pragma once

#include <QObject>
#include <QString>

namespace kolo::qtquick {

// The first binding of the standard key in the platform's spelling; empty
// for a value that names no standard key.
QString standardKeyText(int standardKey);

class StandardKeyText : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  Q_INVOKABLE QString text(int standardKey) const { return standardKeyText(standardKey); }
};

// Makes the singleton StandardKeyText of the module "Kolo.Keys" available to
// every engine; call before the first window loads.
void registerStandardKeyText();

}  // namespace kolo::qtquick
