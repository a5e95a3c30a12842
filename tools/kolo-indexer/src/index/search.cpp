#include "index/search.h"

#include "index/key_forms.h"
#include "index/operation_record.h"
#include "index/parallel.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

namespace kolo::index {

namespace {

constexpr uint32_t kDead = UINT32_MAX;

// Keys that begin with the candidate: state i has matched i bytes of it.
class PrefixAutomaton {
 public:
  explicit PrefixAutomaton(std::string_view prefix) : prefix_(prefix) {}
  uint32_t start() const { return 0; }
  uint32_t step(uint32_t state, uint8_t byte) const {
    if (state >= prefix_.size()) return state;
    return static_cast<uint8_t>(prefix_[state]) == byte ? state + 1 : kDead;
  }
  bool is_match(uint32_t state) const { return state == prefix_.size(); }

 private:
  std::string_view prefix_;
};

// A deterministic Levenshtein automaton. A state is a row of edit distances
// between the candidate's prefixes and the key read so far, capped at
// distance + 1; only a window of 2 * distance + 1 entries can lie within the
// distance, so a state is that window and where it starts.
class LevenshteinAutomaton {
 public:
  static Result<LevenshteinAutomaton> build(std::string_view candidate, uint32_t distance) {
    LevenshteinAutomaton a;
    Builder b(candidate, distance);
    std::string symbols;
    a.classes_.fill(0);
    for (char c : candidate) {
      auto& cls = a.classes_[static_cast<uint8_t>(c)];
      if (cls == 0) {
        symbols.push_back(c);
        cls = static_cast<uint8_t>(symbols.size());
      }
    }
    a.width_ = symbols.size() + 1;  // class 0: every byte not in the candidate
    uint64_t initial = 0;
    for (size_t j = 0; j < b.W; ++j) {
      initial |= uint64_t(j <= b.m ? std::min<int>(static_cast<int>(j), b.cap) : b.cap) << (4 * j);
    }
    KOLO_TRY(b.add(initial));
    std::array<uint32_t, 256> by_char{};
    for (size_t s = 0; s < b.states.size(); ++s) {
      const uint64_t state = b.states[s];
      const uint32_t base = Builder::base_of(state);
      a.match_.push_back(b.value(state, b.m) < b.cap);
      auto other = b.step(state, -1);
      KOLO_TRY(other);
      // Only characters the transition compares against can differ from "other".
      const size_t from = base == 0 ? 0 : base - 1;
      const size_t to = std::min(b.m, static_cast<size_t>(base) + b.W);
      for (size_t i = from; i < to; ++i) {
        const auto c = static_cast<uint8_t>(candidate[i]);
        auto target = b.step(state, c);
        KOLO_TRY(target);
        by_char[c] = *target;
      }
      const size_t row = a.table_.size();
      a.table_.resize(row + a.width_, *other);
      for (size_t i = from; i < to; ++i) {
        const auto c = static_cast<uint8_t>(candidate[i]);
        a.table_[row + a.classes_[c]] = by_char[c];
      }
    }
    return a;
  }
  uint32_t start() const { return 0; }
  uint32_t step(uint32_t state, uint8_t byte) const {
    return table_[state * width_ + classes_[byte]];
  }
  bool is_match(uint32_t state) const { return match_[state] != 0; }

 private:
  // A state packs its window start (32 bits) and up to 7 distances of 4 bits.
  struct Builder {
    Builder(std::string_view candidate, uint32_t distance)
        : q(candidate), m(candidate.size()), W(2 * distance + 1), cap(static_cast<int>(distance) + 1) {
      slots.assign(256, kEmpty);
    }
    std::string_view q;
    size_t m;
    size_t W;
    int cap;
    std::vector<uint64_t> states;
    // Open addressing over state numbers, kept at most half full.
    static constexpr uint32_t kEmpty = UINT32_MAX;
    std::vector<uint32_t> slots;

    size_t slot_of(uint64_t state) const {
      size_t slot = static_cast<size_t>((state * 0x9E3779B97F4A7C15ull) >> 32) & (slots.size() - 1);
      while (slots[slot] != kEmpty && states[slots[slot]] != state) slot = (slot + 1) & (slots.size() - 1);
      return slot;
    }

    static uint32_t base_of(uint64_t state) { return static_cast<uint32_t>(state >> 32); }
    int value(uint64_t state, size_t p) const {
      const uint32_t base = base_of(state);
      if (p < base || p >= base + W || p > m) return cap;
      return static_cast<int>((state >> (4 * (p - base))) & 0xF);
    }
    Result<uint32_t> add(uint64_t state) {
      const size_t slot = slot_of(state);
      if (slots[slot] != kEmpty) return slots[slot];
      if (states.size() >= kMaxAutomatonStates) return work_budget_exceeded();
      const auto id = static_cast<uint32_t>(states.size());
      states.push_back(state);
      if (2 * states.size() > slots.size()) {
        slots.assign(2 * slots.size(), kEmpty);
        for (uint32_t i = 0; i < states.size(); ++i) slots[slot_of(states[i])] = i;
      } else {
        slots[slot] = id;
      }
      return id;
    }
    // The state after one more key byte; c < 0 stands for a byte not in the candidate.
    Result<uint32_t> step(uint64_t state, int c) {
      int next[16];
      const uint32_t base = base_of(state);
      const size_t last = std::min(m, static_cast<size_t>(base) + W);
      int previous = cap;  // entries before the window are never within the distance
      size_t first_live = SIZE_MAX;
      for (size_t p = base; p <= last; ++p) {
        int v;
        if (p == 0) {
          v = value(state, 0) + 1;
        } else {
          const int cost = static_cast<uint8_t>(q[p - 1]) == c ? 0 : 1;
          v = std::min({value(state, p - 1) + cost, value(state, p) + 1, previous + 1});
        }
        v = std::min(v, cap);
        next[p - base] = v;
        previous = v;
        if (v < cap && first_live == SIZE_MAX) first_live = p;
      }
      if (first_live == SIZE_MAX) return kDead;
      uint64_t packed = uint64_t{static_cast<uint32_t>(first_live)} << 32;
      for (size_t j = 0; j < W; ++j) {
        const size_t p = first_live + j;
        const int v = p <= last ? next[p - base] : cap;
        packed |= uint64_t(v) << (4 * j);
      }
      return add(packed);
    }
  };

  size_t width_ = 1;
  std::array<uint8_t, 256> classes_{};
  std::vector<uint32_t> table_;
  std::vector<uint8_t> match_;
};

struct Frame {
  KeyMapNode node;
  uint32_t next = 0;
  uint32_t state = 0;
  uint64_t output = 0;
};

// Visits the keys the automaton accepts in ascending order, paying one unit of
// the budget per transition asked of the automaton.
template <class Automaton, class Yield>
Done stream(const KeyMap& map, const Automaton& automaton, uint64_t& budget, bool& exceeded,
            Yield&& yield) {
  std::vector<Frame> stack;
  stack.reserve(64);
  auto enter = [&](uint64_t address, uint32_t state, uint64_t output) -> Done {
    Frame& frame = stack.emplace_back();
    if (!map.decode(address, frame.node)) return malformed_key_map();
    frame.state = state;
    frame.output = output;
    if (frame.node.final && automaton.is_match(state)) KOLO_TRY(yield(output + frame.node.final_output));
    return done();
  };
  KOLO_TRY(enter(map.root(), automaton.start(), 0));
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.node.count) {
      stack.pop_back();
      continue;
    }
    const uint32_t i = top.next++;
    if (budget == 0) {
      exceeded = true;
      return done();
    }
    --budget;
    const uint32_t state = automaton.step(top.state, top.node.input(i));
    if (state == kDead) continue;
    const auto target = top.node.target(i);
    if (!target) return malformed_key_map();
    const uint64_t output = top.output + top.node.output(i);
    KOLO_TRY(enter(*target, state, output));  // may move the stack: `top` is not used after
  }
  return done();
}

std::vector<std::string> candidates(std::string_view q) {
  std::vector<std::string> list{std::string(q)};
  std::string sorted = sorted_word_key(q);
  if (sorted != q) list.push_back(std::move(sorted));
  for (auto& pair : word_pair_keys(q)) list.push_back(std::move(pair));
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

Result<std::string> admitted_query(std::string_view query) {
  if (query.size() > kMaxQueryBytes || query.find('\0') != std::string_view::npos) {
    return admission_exceeded();
  }
  return normalize_key(query);
}

}  // namespace

Error work_budget_exceeded() {
  last_operation().outcome = kWorkBudget;
  return Error{std::string(kWorkBudgetMessage)};
}

namespace {

// The streams of one candidate: prefix, then fuzzy.
template <class Collect>
Done match_candidate(const KeyMap& map, const std::string& candidate, uint32_t distance, bool prefix,
                     bool fuzzy, uint64_t& budget, bool& exceeded, Collect&& collect) {
  if (prefix) {
    KOLO_TRY(stream(map, PrefixAutomaton(candidate), budget, exceeded, collect));
    if (exceeded) return work_budget_exceeded();
  }
  if (fuzzy) {
    auto automaton = LevenshteinAutomaton::build(candidate, std::min<uint32_t>(distance, 3));
    KOLO_TRY(automaton);
    KOLO_TRY(stream(map, *automaton, budget, exceeded, collect));
    if (exceeded) return work_budget_exceeded();
  }
  return done();
}

// The matched set: one bit per posting number, and the numbers in the order found.
class MatchedSet {
 public:
  Done init(uint64_t key_count) {
    try {
      seen_.assign(key_count / 64 + 1, 0);
    } catch (const std::bad_alloc&) {
      return admission_exceeded();
    }
    return done();
  }
  Done add(uint64_t number, size_t limit) {
    if (number / 64 >= seen_.size()) {
      // A number beyond the key count has no posting list; keep it so that
      // collecting reports it.
      if (std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end()) return done();
    } else {
      uint64_t& word = seen_[number / 64];
      if (word & (uint64_t{1} << (number % 64))) return done();
      word |= uint64_t{1} << (number % 64);
    }
    if (numbers_.size() >= limit) return work_budget_exceeded();
    try {
      numbers_.push_back(number);
    } catch (const std::bad_alloc&) {
      return admission_exceeded();
    }
    return done();
  }
  std::vector<uint64_t>& numbers() { return numbers_; }

 private:
  std::vector<uint64_t> seen_;
  std::vector<uint64_t> numbers_;
};

// A failure met on a worker thread, raised again on the caller's so that its
// record tells the outcome.
Error raised(const Error& failure) {
  if (failure.message == kWorkBudgetMessage) return work_budget_exceeded();
  if (failure.message == kAdmissionMessage) return admission_exceeded();
  return failure;
}

// Fuzzy matching of this many candidates at distance 2 or more is worth
// threads of its own; cheaper searches stay on the caller's thread.
constexpr size_t kParallelCandidates = 4;
constexpr uint32_t kParallelDistance = 2;

}  // namespace

Result<std::vector<uint64_t>> search_core(const OpenGeneration& generation,
                                          std::string_view normalized, uint32_t distance,
                                          bool prefix, bool fuzzy, const WorkLimits& limits) {
  const KeyMap& map = generation.key_map;
  const auto list = candidates(normalized);
  MatchedSet matched;
  KOLO_TRY(matched.init(map.key_count()));
  if (list.size() < kParallelCandidates || !fuzzy || distance < kParallelDistance || limits.threads == 1) {
    uint64_t budget = limits.transitions;
    bool exceeded = false;
    auto collect = [&](uint64_t number) { return matched.add(number, limits.matched_keys); };
    for (const auto& candidate : list) {
      KOLO_TRY(match_candidate(map, candidate, distance, prefix, fuzzy, budget, exceeded, collect));
    }
  } else {
    // Each candidate runs with the whole budget on its own; taken in candidate
    // order, the sums and the first failure are those of running them in turn.
    struct Part {
      std::vector<uint64_t> numbers;
      uint64_t used = 0;
      std::optional<Error> failure;
    };
    std::vector<Part> parts(list.size());
    run_tasks(list.size(), limits.threads ? limits.threads : core_count(), [&](size_t i) {
      Part& part = parts[i];
      uint64_t budget = limits.transitions;
      bool exceeded = false;
      auto collect = [&](uint64_t number) -> Done {
        if (part.numbers.size() > limits.matched_keys) return work_budget_exceeded();
        part.numbers.push_back(number);
        return done();
      };
      auto run = match_candidate(map, list[i], distance, prefix, fuzzy, budget, exceeded, collect);
      part.used = limits.transitions - budget;
      if (!run) part.failure = run.take_error();
    });
    uint64_t used = 0;
    for (auto& part : parts) {
      used += part.used;
      if (used > limits.transitions) return work_budget_exceeded();
      for (uint64_t number : part.numbers) KOLO_TRY(matched.add(number, limits.matched_keys));
      if (part.failure) return raised(*part.failure);
    }
  }
  std::vector<uint64_t>& numbers = matched.numbers();
  std::sort(numbers.begin(), numbers.end());
  return std::move(numbers);
}

Result<std::vector<uint32_t>> collect_ordinals(const OpenGeneration& generation,
                                               const std::vector<uint64_t>& numbers,
                                               std::optional<size_t> limit,
                                               const WorkLimits& limits) {
  std::vector<uint32_t> result;
  if (limit && *limit == 0) return result;
  std::vector<uint8_t> seen(generation.songs.size(), 0);
  uint64_t entries = 0;
  for (uint64_t number : numbers) {
    if (number >= generation.postings.size()) return Error{"missing index posting"};
    for (uint32_t ordinal : generation.postings[number]) {
      if (++entries > limits.posting_entries) return work_budget_exceeded();
      if (ordinal >= generation.songs.size()) return Error{"missing index track"};
      if (seen[ordinal]) continue;
      seen[ordinal] = 1;
      try {
        result.push_back(ordinal);
      } catch (const std::bad_alloc&) {
        return admission_exceeded();
      }
      if (limit && result.size() >= *limit) return result;
    }
  }
  return result;
}

Result<std::vector<uint32_t>> search(const OpenGeneration& generation, std::string_view query,
                                     uint32_t distance) {
  auto q = admitted_query(query);
  KOLO_TRY(q);
  if (q->empty()) return std::vector<uint32_t>();
  auto numbers = search_core(generation, *q, distance, false, true);
  KOLO_TRY(numbers);
  return collect_ordinals(generation, *numbers, std::nullopt);
}

Result<uint64_t> count_matches(const OpenGeneration& generation, std::string_view query,
                               uint32_t distance, bool prefix) {
  auto q = admitted_query(query);
  KOLO_TRY(q);
  if (q->empty()) return uint64_t{0};
  auto numbers = search_core(generation, *q, distance, prefix, !prefix);
  KOLO_TRY(numbers);
  return uint64_t{numbers->size()};
}

}  // namespace kolo::index
