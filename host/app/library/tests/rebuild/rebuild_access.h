// Reaches the operator state's library members for the rebuild and folder tests.
#pragma once

#include "operator_state/operator_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileSystemWatcher>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  void completeLoad(const QVariantMap& result) { state_.mediaIndexLoadCompletion(result, {}); }
  void setMediaIndexing(bool indexing) { state_.libraryState_.mediaIndexing = indexing; }
  quint64 libraryRevision() const { return state_.libraryRevision_; }
  void setLibraryRevision(quint64 revision) { state_.libraryRevision_ = revision; }
  QStringList watchedFolders() const { return state_.mediaFolderWatcher_->directories(); }
  void refreshMediaLocationState() { state_.refreshMediaLocationState(); }
  void reportIndexerUnavailable(const QString& status) { state_.onSongIndexUnavailable(status); }

 private:
  KoloQtQuickOperatorState& state_;
};

template <class Condition>
bool processEventsUntil(Condition done, int timeoutMs = 20000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace kolo::qtquick
