// Undo and redo of rotation edits: singers (ids, names, order), the queue
// (ids, singers, songs, partners, order) and the current entry.
//
// An edit runs inside a transaction: begin captures a snapshot, commit
// captures another and stores only their differences as one step. Undo and
// redo check that the present state is exactly what the step expects, build
// the whole target and hand it to the event state, which applies it as one
// unit or refuses it. A change made outside the history is noticed at the next
// begin, undo or redo, which then start again from the present state.
//
// Calling order of a recorded edit: begin (false: do not run the edit); run
// it; when it changed something, commit, whose result stands when true or when
// the transaction is now closed; otherwise cancel and report no change. When
// the edit or the commit throws, cancel if a transaction is open and rethrow.
#pragma once

#include "event/event_state.h"
#include "event/history_snapshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolo::core {

// A changed successor link; id 0 is the head. An absent side means the id was
// not a key of that side's link map.
struct OrderLinkChange {
  int32_t id = 0;
  std::optional<int32_t> beforeNext;
  std::optional<int32_t> afterNext;
};

template <typename Record>
struct RecordChange {
  int32_t id = 0;
  std::optional<Record> before;  // absent: the record did not exist before
  std::optional<Record> after;   // absent: the record was removed
};

using SingerChange = RecordChange<SingerRecord>;
using QueueOrderChange = RecordChange<QueueOrderEntry>;

template <typename Record>
struct ListDelta {
  std::vector<OrderLinkChange> links;
  std::vector<RecordChange<Record>> changes;
};

using SingerListDelta = ListDelta<SingerRecord>;
using QueueListDelta = ListDelta<QueueOrderEntry>;

struct OperatorHistoryStep {
  SingerListDelta singers;
  QueueListDelta queue;
  std::optional<QueueOrderEntry> currentBefore;
  std::optional<QueueOrderEntry> currentAfter;
  bool currentChanged = false;
};

class OperatorHistory {
 public:
  static constexpr uint64_t kDefaultLimit = 512;
  static constexpr uint64_t kByteBudget = 134217728;

  // The limit is clamped to 1..512.
  explicit OperatorHistory(uint64_t limit = kDefaultLimit);

  bool begin(EventState& state);
  // Throws std::invalid_argument "Operator history requires unique positive
  // IDs" when a list holds an id below 1 or twice; the transaction stays open.
  bool commit(EventState& state);
  void cancel();
  void clear();
  bool undo(EventState& state);
  bool redo(EventState& state);

  uint64_t capacity() const { return capacity_; }
  uint64_t undoCount() const { return undo_.size(); }
  uint64_t redoCount() const { return redo_.size(); }
  bool transactionOpen() const { return pending_.has_value(); }
  uint64_t deltaBytes() const;
  uint64_t residentBytes() const;

  // The accounted bytes of one step and of one snapshot.
  static uint64_t stepBytes(const OperatorHistoryStep& step);
  static uint64_t snapshotBytes(const OperatorHistorySnapshot& snapshot);

  const std::vector<OperatorHistoryStep>& undoSteps() const { return undo_; }

 private:
  bool raiseIdCounters(EventState& state, OperatorHistorySnapshot& present,
                       const OperatorHistorySnapshot& reference);
  void resetTo(const OperatorHistorySnapshot& present);
  bool move(EventState& state, bool undoDirection);

  uint64_t capacity_;
  std::vector<OperatorHistoryStep> undo_;
  std::vector<OperatorHistoryStep> redo_;
  std::vector<uint64_t> undoBytes_;  // accounted bytes of each undo step, in step order
  std::optional<OperatorHistorySnapshot> pending_;
  std::optional<OperatorHistorySnapshot> baseline_;
};

// Builds the step from the snapshot before an edit to the one after it.
OperatorHistoryStep buildOperatorHistoryStep(const OperatorHistorySnapshot& before,
                                             const OperatorHistorySnapshot& after);

// Applies a step to the present snapshot in one direction; nothing when the
// present state is not what the step expects or the order cannot be resolved.
std::optional<OperatorHistorySnapshot> applyOperatorHistoryStep(
    const OperatorHistorySnapshot& present, const OperatorHistoryStep& step, bool undoDirection);

// Appends ,"partners":[{"singerId":..,"singer":".."},..] for the slots with a
// name; nothing when all four names are empty.
void appendPartnersJson(std::string& out, const PartnerIds& ids, const PartnerNames& names);

}  // namespace kolo::core
