// Steps built from random list edits against a plain rendering of the rule:
// compare every record by id, then every successor link, over the ids of the
// before list followed by the ids only the after list has.
#include "history/operator_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace kolo::core {
namespace {

template <typename Record>
ListDelta<Record> referenceDelta(const std::vector<Record>& before, const std::vector<Record>& after) {
  ListDelta<Record> delta;
  auto sameOrder = before.size() == after.size() &&
                   std::equal(before.begin(), before.end(), after.begin(),
                              [](const Record& a, const Record& b) { return a.id == b.id; });
  if (sameOrder) {
    for (size_t i = 0; i < before.size(); ++i) {
      if (!(before[i] == after[i])) delta.changes.push_back({before[i].id, before[i], after[i]});
    }
    return delta;
  }
  std::map<int32_t, Record> b, a;
  std::map<int32_t, int32_t> bl, al;
  for (size_t i = 0; i < before.size(); ++i) {
    b[before[i].id] = before[i];
    bl[before[i].id] = i + 1 < before.size() ? before[i + 1].id : 0;
  }
  for (size_t i = 0; i < after.size(); ++i) {
    a[after[i].id] = after[i];
    al[after[i].id] = i + 1 < after.size() ? after[i + 1].id : 0;
  }
  bl[0] = before.empty() ? 0 : before[0].id;
  al[0] = after.empty() ? 0 : after[0].id;
  std::vector<int32_t> sequence;
  for (const Record& r : before) sequence.push_back(r.id);
  for (const Record& r : after) {
    if (!b.count(r.id)) sequence.push_back(r.id);
  }
  auto find = [](const auto& map, int32_t id) {
    auto it = map.find(id);
    return it == map.end() ? std::nullopt : std::optional(it->second);
  };
  for (int32_t id : sequence) {
    auto x = find(b, id), y = find(a, id);
    if (x && y && *x == *y) continue;
    delta.changes.push_back({id, x, y});
  }
  sequence.insert(sequence.begin(), 0);
  for (int32_t id : sequence) {
    auto x = find(bl, id), y = find(al, id);
    if (x == y) continue;
    delta.links.push_back({id, x, y});
  }
  return delta;
}

bool sameLinks(const std::vector<OrderLinkChange>& x, const std::vector<OrderLinkChange>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& p, const auto& q) {
    return p.id == q.id && p.beforeNext == q.beforeNext && p.afterNext == q.afterNext;
  });
}

bool sameChanges(const std::vector<QueueOrderChange>& x, const std::vector<QueueOrderChange>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& p, const auto& q) {
    return p.id == q.id && p.before == q.before && p.after == q.after;
  });
}

TEST(OperatorHistoryStep, MatchesThePlainRuleOnRandomEdits) {
  std::mt19937 random(99);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int round = 0; round < 3000; ++round) {
    OperatorHistorySnapshot before;
    int32_t next = 1;
    for (size_t i = 0, n = pick(12); i < n; ++i) before.queue.push_back({next++, 1, 1, {}});
    OperatorHistorySnapshot after = before;
    auto& q = after.queue;
    for (size_t edit = 0, n = 1 + pick(3); edit < n; ++edit) {
      switch (pick(5)) {
        case 0: q.insert(q.begin() + static_cast<ptrdiff_t>(pick(q.size() + 1)), {next++, 1, 1, {}}); break;
        case 1: if (!q.empty()) q.erase(q.begin() + static_cast<ptrdiff_t>(pick(q.size()))); break;
        case 2: if (!q.empty()) q[pick(q.size())].songId = 2; break;
        case 3:
          if (q.size() > 1) std::swap(q[pick(q.size())], q[pick(q.size())]);
          break;
        default:
          if (!q.empty()) std::rotate(q.begin(), q.begin() + static_cast<ptrdiff_t>(pick(q.size())), q.end());
          break;
      }
    }
    const OperatorHistoryStep step = buildOperatorHistoryStep(before, after);
    const QueueListDelta expected = referenceDelta(before.queue, after.queue);
    ASSERT_TRUE(sameChanges(step.queue.changes, expected.changes)) << "round " << round;
    ASSERT_TRUE(sameLinks(step.queue.links, expected.links)) << "round " << round;
    auto undone = applyOperatorHistoryStep(after, step, true);
    ASSERT_TRUE(undone) << "round " << round;
    ASSERT_EQ(undone->queue, before.queue) << "round " << round;
    auto redone = applyOperatorHistoryStep(*undone, step, false);
    ASSERT_TRUE(redone) << "round " << round;
    ASSERT_EQ(redone->queue, after.queue) << "round " << round;
  }
}

}  // namespace
}  // namespace kolo::core
