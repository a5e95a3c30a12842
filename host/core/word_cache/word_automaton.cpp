#include "word_cache/word_automaton.h"

#include <stdexcept>

namespace kolo::core {

CommonWordAutomaton::CommonWordAutomaton(std::span<const std::string> words) {
  size_t total = 1;
  for (const std::string& word : words) total += word.size();
  nodes_.reserve(total);
  Node root;
  root.next.fill(-1);
  nodes_.push_back(root);

  for (size_t index = 0; index < words.size(); ++index) {
    size_t node = 0;
    for (const char c : words[index]) {
      const int cls = wordCharacterClass(static_cast<unsigned char>(c));
      if (cls < 0) throw std::logic_error("Common-cache word is not ASCII alphanumeric");
      int32_t& slot = nodes_[node].next[static_cast<size_t>(cls)];
      if (slot < 0) {
        slot = static_cast<int32_t>(nodes_.size());
        Node child;
        child.next.fill(-1);
        nodes_.push_back(child);  // reserved: `slot` stays valid
      }
      node = static_cast<size_t>(nodes_[node].next[static_cast<size_t>(cls)]);
    }
    nodes_[node].word = static_cast<int32_t>(index);
  }

  std::vector<int32_t> queue;
  queue.reserve(nodes_.size());
  for (int32_t& child : nodes_[0].next) {
    if (child < 0) {
      child = 0;
    } else {
      queue.push_back(child);
    }
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const auto e = static_cast<size_t>(queue[head]);
    const auto f = static_cast<size_t>(nodes_[e].fail);
    nodes_[e].output = nodes_[f].word >= 0 ? static_cast<int32_t>(f) : nodes_[f].output;
    for (size_t c = 0; c < kClasses; ++c) {
      const int32_t child = nodes_[e].next[c];
      if (child < 0) {
        nodes_[e].next[c] = nodes_[f].next[c];
      } else {
        nodes_[static_cast<size_t>(child)].fail = nodes_[f].next[c];
        queue.push_back(child);
      }
    }
  }
}

}  // namespace kolo::core
