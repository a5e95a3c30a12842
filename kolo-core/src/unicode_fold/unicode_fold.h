// Comparison keys for names: letter case and canonical equivalence ignored.
#pragma once

#include <string>
#include <string_view>

namespace kolo::unicode_fold {

// The key of any bytes: all-ASCII input is lowered (A-Z only); anything else
// becomes NFD(simple case fold(NFD(input))), never recomposed. Bytes that are
// not well-formed UTF-8 pass through unchanged. Never fails on its input.
std::string fold_bytes(std::string_view bytes);

// The key of well-formed UTF-8 text; the key is well-formed UTF-8 too.
// Throws std::logic_error should that ever not hold.
std::string fold_text(std::string_view text);

// Canonical decomposition with canonical ordering; ill-formed bytes pass
// through and end a combining run.
std::string decompose(std::string_view bytes);

}  // namespace kolo::unicode_fold
