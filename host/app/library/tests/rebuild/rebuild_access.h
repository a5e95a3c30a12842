// Reaches the operator state's library members for the rebuild and folder tests.
#pragma once

#include "operator_state/operator_state.h"
#include "testing/process_events.h"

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

using kolo::testing::processEventsUntil;

}  // namespace kolo::qtquick
