#include "index/key_forms.h"

#include "native/utf8.h"

#include <algorithm>

namespace kolo::index {

namespace {

std::vector<std::string_view> distinct_words(std::string_view normalized) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while (start < normalized.size()) {
    size_t end = normalized.find(' ', start);
    if (end == std::string_view::npos) end = normalized.size();
    words.push_back(normalized.substr(start, end - start));
    start = end + 1;
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

}  // namespace

std::string normalize_key(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool previous_survived = false;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A character above U+007F is one separator however many bytes it takes;
    // a byte that begins no well-formed character is a separator on its own,
    // so it never hides the letters after it.
    size_t length = 1;
    if (byte >= 0xF0) length = 4;
    else if (byte >= 0xE0) length = 3;
    else if (byte >= 0xC0) length = 2;
    if (length > 1 && native::utf8_valid_prefix(text.substr(i, length)) != length) length = 1;
    i += length;
    char c = static_cast<char>(byte);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(c);
      previous_survived = true;
    } else {
      if (previous_survived) out.push_back(' ');
      previous_survived = false;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string sorted_word_key(std::string_view text) {
  const std::string normalized = normalize_key(text);
  std::string out;
  for (auto word : distinct_words(normalized)) {
    if (!out.empty()) out.push_back(' ');
    out.append(word);
  }
  return out;
}

std::vector<std::string> word_pair_keys(std::string_view text) {
  const std::string normalized = normalize_key(text);
  const auto words = distinct_words(normalized);
  std::vector<std::string> pairs;
  if (words.size() < 2 || words.size() > 8) return pairs;
  for (size_t i = 0; i < words.size(); ++i) {
    for (size_t j = i + 1; j < words.size(); ++j) {
      std::string pair(words[i]);
      pair.push_back(' ');
      pair.append(words[j]);
      pairs.push_back(std::move(pair));
    }
  }
  return pairs;
}

}  // namespace kolo::index
