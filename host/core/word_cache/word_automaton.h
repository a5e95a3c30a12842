// A complete multi-word matcher over lower-case ASCII letters and digits:
// one pass per text reports every word occurrence; a byte outside the 36
// classes separates runs, so words never span it. A-Z fold to a-z.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

// The class of a byte: a-z 0..25 (A-Z folded), 0-9 26..35, else -1.
constexpr int wordCharacterClass(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return byte - 'a';
  if (byte >= 'A' && byte <= 'Z') return byte - 'A';
  if (byte >= '0' && byte <= '9') return 26 + (byte - '0');
  return -1;
}

class CommonWordAutomaton {
 public:
  // A word's index is its position in `words`. Throws std::logic_error
  // "Common-cache word is not ASCII alphanumeric".
  explicit CommonWordAutomaton(std::span<const std::string> words);

  // Calls report(word index) for every occurrence in `text`.
  template <typename Report>
  void scan(std::string_view text, Report&& report) const {
    int32_t state = 0;
    for (const char c : text) {
      const int cls = wordCharacterClass(static_cast<unsigned char>(c));
      if (cls < 0) {
        state = 0;
        continue;
      }
      state = nodes_[static_cast<size_t>(state)].next[static_cast<size_t>(cls)];
      const Node& node = nodes_[static_cast<size_t>(state)];
      if (node.word >= 0) report(node.word);
      for (int32_t o = node.output; o >= 0; o = nodes_[static_cast<size_t>(o)].output) {
        report(nodes_[static_cast<size_t>(o)].word);
      }
    }
  }

 private:
  static constexpr size_t kClasses = 36;
  struct Node {
    std::array<int32_t, kClasses> next;
    int32_t fail = 0;
    int32_t word = -1;
    int32_t output = -1;
  };
  std::vector<Node> nodes_;
};

}  // namespace kolo::core
