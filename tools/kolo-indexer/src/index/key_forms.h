// The text forms that the build and the search reduce songs and queries to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolo::index {

// Lower-case ASCII letters and digits in words joined by single spaces.
std::string normalize_key(std::string_view text);
// The distinct words of the normalised text in byte order.
std::string sorted_word_key(std::string_view text);
// Every pair of distinct words in sorted order, for texts of 2 to 8 distinct words.
std::vector<std::string> word_pair_keys(std::string_view text);

}  // namespace kolo::index
