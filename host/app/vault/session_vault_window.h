#pragma once
// The vault access object the workbench and the host hand to their windows.
// The vault is not built yet: opening its window does nothing.
#include <QObject>

namespace kolo::qtquick {

class SessionVaultWindow : public QObject {
  Q_OBJECT

 public:
  explicit SessionVaultWindow(bool workbench, QObject* parent = nullptr);

  Q_INVOKABLE bool openWindow();
  bool workbench() const { return workbench_; }

 private:
  bool workbench_;
};

}  // namespace kolo::qtquick
