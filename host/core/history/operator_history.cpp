#include "history/operator_history.h"

#include "history/id_slots.h"
#include "native_calls/json_text.h"
#include "native_calls/numeric.h"
#include "rejection/admission.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace kolo::core {
namespace {

[[noreturn]] void invalidIds() {
  throw std::invalid_argument("Operator history requires unique positive IDs");
}

// Positions of a list's records by id.
template <typename Record>
IdSlots idMap(std::span<const Record> list) {
  IdSlots map(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].id < 1 || !map.insert(list[i].id, static_cast<uint32_t>(i))) invalidIds();
  }
  return map;
}

// The successor of `id` in a list (0 for the head key), or nothing when the
// id is not a key of the list's link map.
template <typename Record>
std::optional<int32_t> linkOf(std::span<const Record> list, const IdSlots& ids, int32_t id) {
  if (id == 0) return list.empty() ? 0 : list.front().id;
  const uint32_t* position = ids.find(id);
  if (position == nullptr) return std::nullopt;
  return *position + 1 < list.size() ? list[*position + 1].id : 0;
}

// Throws unless every id is at least 1 and occurs once.
template <typename Record>
void checkIds(std::span<const Record> list) {
  int32_t largest = 0;
  for (const Record& r : list) {
    if (r.id < 1) invalidIds();
    largest = std::max(largest, r.id);
  }
  if (static_cast<uint64_t>(largest) <= 64 * (list.size() + 64)) {
    std::vector<uint64_t> seen(static_cast<size_t>(largest) / 64 + 1);
    for (const Record& r : list) {
      uint64_t& word = seen[static_cast<size_t>(r.id) / 64];
      const uint64_t bit = uint64_t{1} << (r.id % 64);
      if (word & bit) invalidIds();
      word |= bit;
    }
  } else {
    idMap(list);
  }
}

// The changes between two lists whose ids differ in order or number. Only the
// part between their common head and common tail needs id maps: the records
// there are compared by id, those outside it in place, and only the links at
// the two seams can change.
template <typename Record>
void addReorderedChanges(ListDelta<Record>& delta, std::span<const Record> before,
                         std::span<const Record> after) {
  checkIds(before);
  checkIds(after);
  const size_t shorter = std::min(before.size(), after.size());
  size_t head = 0;
  while (head < shorter && before[head].id == after[head].id) ++head;
  size_t tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail].id == after[after.size() - 1 - tail].id) {
    ++tail;
  }
  const auto beforeMid = before.subspan(head, before.size() - head - tail);
  const auto afterMid = after.subspan(head, after.size() - head - tail);
  const IdSlots beforeIds = idMap(beforeMid);
  const IdSlots afterIds = idMap(afterMid);
  auto nextIn = [](std::span<const Record> list, size_t position) {
    return position + 1 < list.size() ? list[position + 1].id : 0;
  };
  auto comparePlaces = [&](size_t b, size_t a) {
    if (!(before[b] == after[a])) delta.changes.push_back({before[b].id, before[b], after[a]});
  };

  for (size_t i = 0; i < head; ++i) comparePlaces(i, i);
  for (const Record& r : beforeMid) {
    const uint32_t* a = afterIds.find(r.id);
    if (a && r == afterMid[*a]) continue;
    delta.changes.push_back({r.id, r, a ? std::optional<Record>(afterMid[*a]) : std::nullopt});
  }
  for (size_t k = 0; k < tail; ++k) comparePlaces(before.size() - tail + k, after.size() - tail + k);
  for (const Record& r : afterMid) {
    if (beforeIds.find(r.id) == nullptr) delta.changes.push_back({r.id, std::nullopt, r});
  }

  auto addLink = [&](int32_t id, std::optional<int32_t> b, std::optional<int32_t> a) {
    if (b != a) delta.links.push_back({id, b, a});
  };
  addLink(0, before.empty() ? 0 : before.front().id, after.empty() ? 0 : after.front().id);
  if (head > 0) addLink(before[head - 1].id, nextIn(before, head - 1), nextIn(after, head - 1));
  for (size_t j = 0; j < beforeMid.size(); ++j) {
    const uint32_t* a = afterIds.find(beforeMid[j].id);
    addLink(beforeMid[j].id, nextIn(before, head + j),
            a ? std::optional<int32_t>(nextIn(after, head + *a)) : std::nullopt);
  }
  for (size_t j = 0; j < afterMid.size(); ++j) {
    if (beforeIds.find(afterMid[j].id) == nullptr) {
      addLink(afterMid[j].id, std::nullopt, nextIn(after, head + j));
    }
  }
}

template <typename Record>
ListDelta<Record> buildDelta(std::span<const Record> before, std::span<const Record> after) {
  ListDelta<Record> delta;
  const bool sameOrder =
      before.size() == after.size() &&
      std::equal(before.begin(), before.end(), after.begin(),
                 [](const Record& a, const Record& b) { return a.id == b.id; });
  if (sameOrder) {
    for (size_t i = 0; i < before.size(); ++i) {
      if (!(before[i] == after[i])) delta.changes.push_back({before[i].id, before[i], after[i]});
    }
  } else {
    addReorderedChanges(delta, before, after);
  }
  return delta;
}

template <typename Record>
std::optional<std::vector<Record>> applyDelta(std::span<const Record> present,
                                              const ListDelta<Record>& delta, bool undoDirection) {
  auto expected = [undoDirection](const auto& change) -> const auto& {
    return undoDirection ? change.after : change.before;
  };
  auto target = [undoDirection](const auto& change) -> const auto& {
    return undoDirection ? change.before : change.after;
  };
  IdSlots ids = idMap(present);
  for (const auto& change : delta.changes) {
    const uint32_t* position = ids.find(change.id);
    const auto& side = expected(change);
    if (side ? (position == nullptr || !(present[*position] == *side)) : position != nullptr) {
      return std::nullopt;
    }
  }
  for (const OrderLinkChange& change : delta.links) {
    if (linkOf(present, ids, change.id) != (undoDirection ? change.afterNext : change.beforeNext)) {
      return std::nullopt;
    }
  }
  // Records: the present ones, then those the step adds; removed ones are dropped from the map.
  std::vector<Record> records(present.begin(), present.end());
  for (const auto& change : delta.changes) {
    const auto& side = target(change);
    uint32_t* position = ids.find(change.id);
    if (!side) {
      ids.erase(change.id);
    } else if (position != nullptr) {
      records[*position] = *side;
    } else {
      ids.insert(change.id, static_cast<uint32_t>(records.size()));
      records.push_back(*side);
    }
  }
  // Links as (id, next) pairs with the head first.
  std::vector<OrderLink> links;
  links.reserve(present.size() + delta.links.size() + 1);
  IdSlots linkKeys(present.size() + delta.links.size() + 1);
  auto setLink = [&](int32_t id, int32_t next) {
    if (uint32_t* slot = linkKeys.find(id)) {
      links[*slot].next = next;
    } else {
      linkKeys.insert(id, static_cast<uint32_t>(links.size()));
      links.push_back({id, next});
    }
  };
  setLink(0, present.empty() ? 0 : present.front().id);
  for (size_t i = 0; i < present.size(); ++i) {
    setLink(present[i].id, i + 1 < present.size() ? present[i + 1].id : 0);
  }
  for (const OrderLinkChange& change : delta.links) {
    const std::optional<int32_t>& side = undoDirection ? change.beforeNext : change.afterNext;
    if (side) {
      setLink(change.id, *side);
    } else {
      linkKeys.erase(change.id);
    }
  }
  if (linkKeys.size() != ids.size() + 1 || linkKeys.find(0) == nullptr) return std::nullopt;
  std::vector<OrderLink> live;
  live.reserve(linkKeys.size());
  for (const OrderLink& link : links) {
    const uint32_t* slot = linkKeys.find(link.id);
    if (slot == nullptr || &links[*slot] != &link) continue;  // removed key
    if (link.id != 0 && ids.find(link.id) == nullptr) return std::nullopt;
    live.push_back(link);
  }
  std::sort(live.begin(), live.end(),
            [](const OrderLink& a, const OrderLink& b) { return a.id < b.id; });
  std::optional<std::vector<int32_t>> order = resolveLinkedOrder(live);
  if (!order) return std::nullopt;
  std::vector<Record> list;
  list.reserve(order->size());
  for (int32_t id : *order) {
    const uint32_t* position = ids.find(id);
    if (position == nullptr) return std::nullopt;
    list.push_back(records[*position]);
  }
  return list;
}

template <typename Record>
uint64_t linkAndChangeBytes(const ListDelta<Record>& delta, uint64_t changeWeight) {
  uint64_t bytes = saturatingMulAdd(48, 20, delta.links.capacity());
  return saturatingMulAdd(bytes, changeWeight, delta.changes.capacity());
}

uint64_t nameBytes(const std::string& name) { return saturatingAdd(name.capacity(), 1); }

}  // namespace

OperatorHistoryStep buildOperatorHistoryStep(const OperatorHistorySnapshot& before,
                                             const OperatorHistorySnapshot& after) {
  OperatorHistoryStep step;
  step.singers = buildDelta<SingerRecord>(before.singers, after.singers);
  step.queue = buildDelta<QueueOrderEntry>(before.queue, after.queue);
  if (before.current != after.current) {
    step.currentChanged = true;
    step.currentBefore = before.current;
    step.currentAfter = after.current;
  }
  return step;
}

std::optional<OperatorHistorySnapshot> applyOperatorHistoryStep(
    const OperatorHistorySnapshot& present, const OperatorHistoryStep& step, bool undoDirection) {
  auto singers = applyDelta<SingerRecord>(present.singers, step.singers, undoDirection);
  if (!singers) return std::nullopt;
  auto queue = applyDelta<QueueOrderEntry>(present.queue, step.queue, undoDirection);
  if (!queue) return std::nullopt;
  OperatorHistorySnapshot target;
  target.nextSingerId = present.nextSingerId;
  target.nextQueueEntryId = present.nextQueueEntryId;
  target.singers = std::move(*singers);
  target.queue = std::move(*queue);
  target.current = present.current;
  if (step.currentChanged) {
    if (present.current != (undoDirection ? step.currentAfter : step.currentBefore)) {
      return std::nullopt;
    }
    target.current = undoDirection ? step.currentBefore : step.currentAfter;
  }
  return target;
}

OperatorHistory::OperatorHistory(uint64_t limit) : capacity_(batchSize(limit)) {
  undo_.reserve(capacity_);
  redo_.reserve(capacity_);
  undoBytes_.reserve(capacity_);
}

uint64_t OperatorHistory::stepBytes(const OperatorHistoryStep& step) {
  uint64_t bytes = saturatingAdd(168, linkAndChangeBytes(step.singers, 104));
  for (const SingerChange& change : step.singers.changes) {
    if (change.before) bytes = saturatingAdd(bytes, nameBytes(change.before->name));
    if (change.after) bytes = saturatingAdd(bytes, nameBytes(change.after->name));
  }
  return saturatingAdd(bytes, linkAndChangeBytes(step.queue, 68));
}

uint64_t OperatorHistory::snapshotBytes(const OperatorHistorySnapshot& snapshot) {
  uint64_t bytes = saturatingMulAdd(88, 40, snapshot.singers.capacity());
  bytes = saturatingMulAdd(bytes, 28, snapshot.queue.capacity());
  for (const SingerRecord& singer : snapshot.singers) bytes = saturatingAdd(bytes, nameBytes(singer.name));
  return bytes;
}

uint64_t OperatorHistory::deltaBytes() const {
  uint64_t bytes = 0;
  for (const auto* stack : {&undo_, &redo_}) {
    for (const OperatorHistoryStep& step : *stack) bytes = saturatingAdd(bytes, stepBytes(step));
  }
  return bytes;
}

uint64_t OperatorHistory::residentBytes() const {
  uint64_t bytes = deltaBytes();
  if (pending_) bytes = saturatingAdd(bytes, snapshotBytes(*pending_));
  if (baseline_) bytes = saturatingAdd(bytes, snapshotBytes(*baseline_));
  return bytes;
}

bool OperatorHistory::raiseIdCounters(EventState& state, OperatorHistorySnapshot& present,
                                      const OperatorHistorySnapshot& reference) {
  const int32_t singer = std::max(present.nextSingerId, reference.nextSingerId);
  const int32_t entry = std::max(present.nextQueueEntryId, reference.nextQueueEntryId);
  if (singer == present.nextSingerId && entry == present.nextQueueEntryId) return true;
  OperatorHistorySnapshot raised = present;
  raised.nextSingerId = singer;
  raised.nextQueueEntryId = entry;
  if (!state.restoreOperatorHistorySnapshot(std::move(raised))) return false;
  present.nextSingerId = singer;
  present.nextQueueEntryId = entry;
  return true;
}

void OperatorHistory::resetTo(const OperatorHistorySnapshot& present) {
  undo_.clear();
  redo_.clear();
  undoBytes_.clear();
  pending_.reset();
  baseline_ = present;
}

bool OperatorHistory::begin(EventState& state) {
  if (pending_) return false;
  OperatorHistorySnapshot present = state.operatorHistorySnapshot();
  if (baseline_) {
    if (!sameState(present, *baseline_)) {
      if (!raiseIdCounters(state, present, *baseline_)) return false;
      resetTo(present);
    }
  } else {
    baseline_ = present;
  }
  pending_ = std::move(present);
  return true;
}

bool OperatorHistory::commit(EventState& state) {
  if (!pending_) return false;
  OperatorHistorySnapshot present = state.operatorHistorySnapshot();
  if (!raiseIdCounters(state, present, *pending_)) return false;
  if (sameContent(*pending_, present)) {
    pending_.reset();
    baseline_ = std::move(present);
    return false;
  }
  OperatorHistoryStep step = buildOperatorHistoryStep(*pending_, present);
  const uint64_t bytes = stepBytes(step);
  redo_.clear();
  if (undo_.size() >= capacity_) {
    undo_.erase(undo_.begin());
    undoBytes_.erase(undoBytes_.begin());
  }
  undo_.push_back(std::move(step));
  undoBytes_.push_back(bytes);
  uint64_t total = 0;
  for (uint64_t b : undoBytes_) total = saturatingAdd(total, b);
  while (overBudget(undo_.size(), total)) {
    undo_.erase(undo_.begin());
    total = 0;
    undoBytes_.erase(undoBytes_.begin());
    for (uint64_t b : undoBytes_) total = saturatingAdd(total, b);
  }
  pending_.reset();
  baseline_ = std::move(present);
  return true;
}

void OperatorHistory::cancel() { pending_.reset(); }

void OperatorHistory::clear() {
  undo_.clear();
  redo_.clear();
  undoBytes_.clear();
  pending_.reset();
  baseline_.reset();
}

bool OperatorHistory::undo(EventState& state) { return move(state, true); }

bool OperatorHistory::redo(EventState& state) { return move(state, false); }

bool OperatorHistory::move(EventState& state, bool undoDirection) {
  std::vector<OperatorHistoryStep>& from = undoDirection ? undo_ : redo_;
  std::vector<OperatorHistoryStep>& to = undoDirection ? redo_ : undo_;
  if (pending_ || from.empty()) return false;
  if (from.back().currentChanged && state.playbackState().status != kStopped) return false;
  OperatorHistorySnapshot present = state.operatorHistorySnapshot();
  if (!baseline_) {
    resetTo(present);
    return false;
  }
  if (!sameState(present, *baseline_)) {
    if (raiseIdCounters(state, present, *baseline_)) resetTo(present);
    return false;
  }
  std::optional<OperatorHistorySnapshot> target =
      applyOperatorHistoryStep(present, from.back(), undoDirection);
  if (!target || !state.restoreOperatorHistorySnapshot(*target)) return false;
  to.push_back(std::move(from.back()));
  from.pop_back();
  if (undoDirection) {
    undoBytes_.pop_back();
  } else {
    undoBytes_.push_back(stepBytes(undo_.back()));
  }
  baseline_ = std::move(*target);
  return true;
}

void appendPartnersJson(std::string& out, const PartnerIds& ids, const PartnerNames& names) {
  if (std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); })) return;
  out += ",\"partners\":[";
  bool first = true;
  for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
    if (names[slot].empty()) continue;
    if (!first) out += ',';
    first = false;
    out += "{\"singerId\":";
    out += std::to_string(ids[slot]);
    out += ",\"singer\":\"";
    out += jsonEscapeCoreText(names[slot]);
    out += "\"}";
  }
  out += ']';
}

}  // namespace kolo::core
