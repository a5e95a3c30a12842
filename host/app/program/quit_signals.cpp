#include "program/quit_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kolo::qtquick {

namespace {

// The write end the handler uses; only one bridge exists per process.
volatile sig_atomic_t signalWriteFd = -1;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onQuitSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  if (signalWriteFd >= 0) {
    const ssize_t written = ::write(signalWriteFd, &byte, 1);
    (void)written;  // a full pipe already holds a pending quit
  }
  errno = savedErrno;
}

}  // namespace

QuitSignalBridge::QuitSignalBridge(std::function<void()> quitNow) : quitNow_(std::move(quitNow)) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readFd_ = fds[0];
  signalWriteFd = fds[1];
  notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignalBridge::drain);

  struct sigaction action = {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : kSignals) ::sigaction(signalNumber, &action, nullptr);
}

QuitSignalBridge::~QuitSignalBridge() {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kSignals) ::sigaction(signalNumber, &action, nullptr);
  const int writeFd = signalWriteFd;
  signalWriteFd = -1;
  notifier_.reset();
  if (writeFd >= 0) ::close(writeFd);
  if (readFd_ >= 0) ::close(readFd_);
}

void QuitSignalBridge::drain() {
  unsigned char buffer[64];
  bool received = false;
  while (::read(readFd_, buffer, sizeof buffer) > 0) received = true;
  if (received && quitNow_) quitNow_();
}

}  // namespace kolo::qtquick
