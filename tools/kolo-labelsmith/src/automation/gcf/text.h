// Character classes and tokens shared by the GCF encoder and decoder.
#pragma once

#include "json/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolo::automation::gcf {

// Byte length of the Unicode white-space character at `i` of valid UTF-8, or 0.
size_t space_length(std::string_view text, size_t i);

// Splits at runs of Unicode white space; no empty words.
std::vector<std::string_view> split_words(std::string_view text);

std::string_view trim_spaces(std::string_view text);

// Matches the number pattern: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_number(std::string_view token);

// Letter or underscore, then letters, digits or underscores (ASCII).
bool is_bare_key(std::string_view key);

// The fixed rules that decide whether a string scalar must be quoted.
bool needs_quotes(std::string_view text);

void append_key(std::string& out, std::string_view key);
// The scalar's token; the value must not be an array or object.
void append_scalar(std::string& out, const json::Value& value);

// Thrown by the decoder's helpers with the one-line message of the fault.
struct DecodeError {
  std::string message;
};

// Reads the quoted string that starts at text[0] == '"'; `end` receives the
// offset just past its closing quotation mark.
std::string read_quoted(std::string_view text, size_t& end);

// Reads one scalar token (already trimmed).
json::Value read_scalar(std::string_view token);

// Splits at `separator` outside quoted strings.
std::vector<std::string_view> split_outside_quotes(std::string_view text, char separator);

std::string out_of_range_message(std::string_view integer_text);

}  // namespace kolo::automation::gcf
