#include "service_advertising/avahi_poll.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

#include <sys/time.h>

struct AvahiWatch {
  int fd = -1;
  AvahiWatchEvent wanted{};
  AvahiWatchEvent happened{};
  AvahiWatchCallback callback = nullptr;
  void* userdata = nullptr;
  std::unique_ptr<QSocketNotifier> read;
  std::unique_ptr<QSocketNotifier> write;
};

struct AvahiTimeout {
  QTimer timer;
  AvahiTimeoutCallback callback = nullptr;
  void* userdata = nullptr;
};

namespace kolo::qtquick {
namespace {

void fire(AvahiWatch* w, AvahiWatchEvent event) {
  w->happened = event;
  w->callback(w, w->fd, event, w->userdata);
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent event) {
  w->wanted = event;
  w->read->setEnabled(event & AVAHI_WATCH_IN);
  w->write->setEnabled(event & AVAHI_WATCH_OUT);
}

AvahiWatch* watchNew(const AvahiPoll*, int fd, AvahiWatchEvent event, AvahiWatchCallback callback, void* userdata) {
  auto* w = new AvahiWatch;
  w->fd = fd;
  w->callback = callback;
  w->userdata = userdata;
  w->read = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  w->write = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  QObject::connect(w->read.get(), &QSocketNotifier::activated, [w] { fire(w, AVAHI_WATCH_IN); });
  QObject::connect(w->write.get(), &QSocketNotifier::activated, [w] { fire(w, AVAHI_WATCH_OUT); });
  watchUpdate(w, event);
  return w;
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w) { return w->happened; }

void watchFree(AvahiWatch* w) {
  // Avahi may free a watch inside its own callback, which runs in the notifier's signal.
  w->read->setEnabled(false);
  w->write->setEnabled(false);
  w->read.release()->deleteLater();
  w->write.release()->deleteLater();
  delete w;
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv) {
  if (!tv) {
    t->timer.stop();
    return;
  }
  struct timeval now {};
  gettimeofday(&now, nullptr);
  const qint64 ms = (qint64(tv->tv_sec) - now.tv_sec) * 1000 + (qint64(tv->tv_usec) - now.tv_usec) / 1000;
  t->timer.start(static_cast<int>(std::clamp<qint64>(ms, 0, INT_MAX)));
}

AvahiTimeout* timeoutNew(const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata) {
  auto* t = new AvahiTimeout;
  t->callback = callback;
  t->userdata = userdata;
  t->timer.setSingleShot(true);
  QObject::connect(&t->timer, &QTimer::timeout, [t] { t->callback(t, t->userdata); });
  timeoutUpdate(t, tv);
  return t;
}

void timeoutFree(AvahiTimeout* t) {
  t->timer.stop();
  t->timer.disconnect();
  // May run inside the timer's own signal.
  QTimer::singleShot(0, [t] { delete t; });
}

const AvahiPoll kPoll{nullptr, watchNew, watchUpdate, watchGetEvents, watchFree, timeoutNew, timeoutUpdate, timeoutFree};

}  // namespace

const AvahiPoll* qtAvahiPoll() { return &kPoll; }

}  // namespace kolo::qtquick
