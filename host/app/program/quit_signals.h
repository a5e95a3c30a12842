#pragma once
// SIGTERM, SIGINT and SIGHUP end the show the way an accepted quit does: the
// handler only writes a byte to a pipe; the GUI thread reads it and runs the
// given quit path, so the session is saved before the process ends.
#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace kolo::qtquick {

class QuitSignalBridge : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; `quitNow` runs on the GUI thread for each signal.
  explicit QuitSignalBridge(std::function<void()> quitNow);
  ~QuitSignalBridge() override;

  QuitSignalBridge(const QuitSignalBridge&) = delete;
  QuitSignalBridge& operator=(const QuitSignalBridge&) = delete;

  bool installed() const { return notifier_ != nullptr; }

 private:
  void drain();

  std::function<void()> quitNow_;
  int readFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kolo::qtquick
